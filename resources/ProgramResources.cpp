#include "resources/ProgramResources.h"

#include <cstdio>
#include <cstdlib>

#include "platform/resource/ResourceRegistry.h"
#include "platform/resource/ResourceTextParser.h"
#include "resources/EmbeddedText.h"

const platform::ResourceSet& ProgramResources()
{
    static const platform::ResourceSet resources =
        platform::ParseBuiltInResourceText(EmbeddedResourceText(), "resources/polydra.resources");
    return resources;
}

void InstallProgramResources() { platform::InstallResources(&ProgramResources()); }

namespace {

platform::ModuleDefinition ReadBuiltInModuleDefinition()
{
    platform::ModuleDefinitionResult result = platform::ParseModuleDefinition(EmbeddedModuleDefinitionText());
    if (!result.Ok()) {
        std::fprintf(stderr, "resources/polydra.def:%d: %s\n", result.error->line, result.error->message.c_str());
        std::abort();
    }
    return result.definition;
}

}  // namespace

const platform::ModuleDefinition& ProgramModuleDefinition()
{
    static const platform::ModuleDefinition definition = ReadBuiltInModuleDefinition();
    return definition;
}

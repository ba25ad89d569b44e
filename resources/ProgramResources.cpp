#include "resources/ProgramResources.h"

#include <string>

#include "platform/base/Check.h"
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
    POLYDRA_CHECK(result.Ok(), "resources/polydra.def:" + std::to_string(result.error->line) + ": " +
                                   result.error->message);
    return result.definition;
}

}  // namespace

const platform::ModuleDefinition& ProgramModuleDefinition()
{
    static const platform::ModuleDefinition definition = ReadBuiltInModuleDefinition();
    return definition;
}

#include "resources/ProgramResources.h"

#include "platform/resource/ResourceRegistry.h"
#include "platform/resource/ResourceTextParser.h"
#include "resources/EmbeddedText.h"

const platform::ResourceSet& ProgramResources()
{
    static const platform::ResourceSet resources = platform::ParseBuiltInResourceText(EmbeddedResourceText(),
                                                                                      "resources/polydra.resources");
    return resources;
}

void InstallProgramResources()
{
    platform::InstallResources(&ProgramResources());
}

// The text of lumbra /plugins.
#pragma once

#include <string>

#include "host/lumbra/plugin_loader.h"

// For each plug-in loaded, in the loader's order, one line per field of its registration,
// "<file>: <Field>=<value>", the ten fields in the record's order: TypeName, FileClass,
// InfoClass, GroupClass, FileExtension, FileFilter, DocTemplateID, DocClass, FrameClass,
// ViewClass. A class is its name, a missing class "(none)", a missing text nothing, the
// template ID decimal. Then one line "Problem: <problem>" per problem met while loading.
// Every line ends in a line feed.
std::string FormatPluginListing(const CPluginLoader& loader);

// The problems' lines alone, as FormatPluginListing ends.
std::string FormatPluginProblems(const CPluginLoader& loader);

/*
 * Gives the shared compiler group what is particular to palettes: one table with the profile
 * section, the default compiler and two page classes, passed to the base constructor; the class
 * adds no behaviour of its own.
 */
#include "plugins/hueboard/dob_group_palette.h"

#include "plugins/hueboard/core/palette_command.h"
#include "plugins/hueboard/dlg_page_dob_group_pal_compiler.h"
#include "plugins/hueboard/dlg_page_dob_group_palette.h"

CF_IMPLEMENT_CREATABLE(CDObGroupPalette, CZyrCompilerGroup)

namespace {
const ZyrCompilerGroupValues kPaletteGroup = {kPaletteProfileSection, kDefaultPaletteCompiler,
                                              CF_CLASS(CDlgPageDObGroupPalette),
                                              CF_CLASS(CDlgPageDObGroupPalCompiler)};
}

CDObGroupPalette::CDObGroupPalette() : CZyrCompilerGroup(kPaletteGroup) {}

CDObGroupPalette::~CDObGroupPalette() = default;

#pragma once
// The names of the dynamic properties a form's Designer file gives its controls, for what the
// file cannot say in Qt's own terms. Each behaviour reads its own; this is the whole list. A
// page's image index is not among them: the page control has no image list, so no tab shows an
// image whatever the index, and the form leaves it out.

namespace platform {

// Read when the form is loaded (form_loader.h):
//   the font's height in pixels (a .ui font holds only point sizes)
inline constexpr const char* kFontHeightProperty = "fontHeight";
//   a colour that is the user's system colour, such as cl3DLight
inline constexpr const char* kSystemColorProperty = "systemColor";
//   the kind of a glyph button, such as bkClose (glyph_button.h)
inline constexpr const char* kKindProperty = "kind";
//   false on a label that keeps its size; other labels size to their text (label_fitting.h)
inline constexpr const char* kAutoSizeProperty = "autoSize";
//   where the window's frame opens on the screen (placement.h)
inline constexpr const char* kDesignedPositionProperty = "designedPosition";

// Read while the form runs, inherited from the parents (form_model.h):
//   the hint text, and whether hints show (hint_controller.h)
inline constexpr const char* kHintProperty = "hint";
inline constexpr const char* kShowHintProperty = "showHint";
//   the help a control has (help_key.h)
inline constexpr const char* kHelpTypeProperty = "helpType";
inline constexpr const char* kHelpKeywordProperty = "helpKeyword";
// Read from the window (help_key.h): its help file; the application object's serves a window
// without one.
inline constexpr const char* kHelpFileProperty = "helpFile";

}  // namespace platform

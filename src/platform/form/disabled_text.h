#pragma once
// A disabled field stays grey, as every style draws it, but dark enough to read: the styles'
// own grey (#BEBEBE on the face #EFEFEF, 1.6:1) is darkened until its contrast (WCAG's relative
// luminance) against the field's face is 5:1, so that the anti-aliased pixels of thin strokes
// still reach the 4.5:1 that WCAG asks of text. The face is the palette's disabled base, which
// the style fills the field with; on a dark face the text is lightened instead. A style whose
// grey already reads stays as it is.

class QColor;
class QLineEdit;

namespace platform {

// The contrast a disabled field's text colour keeps at least against its face.
inline constexpr double kReadableContrast = 5.0;

// Sets the field's disabled text colour as above, from its palette as it stands.
void MakeDisabledTextReadable(QLineEdit* field);

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace platform

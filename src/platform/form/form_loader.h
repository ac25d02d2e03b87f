#pragma once
// Completes a form that setupUi built from its Designer file with what the file cannot say in
// Qt's own terms (form_properties.h): the fonts' pixel heights, the system colours, the glyph
// buttons, the window's icon and where it opens; then the scaling rule (scaling.h), the labels
// sized to their texts (label_fitting.h), a window that keeps the size that fits its contents
// (fitted_size.h), and what screen readers read (screen_readers.h).

class QWidget;

namespace platform {

void LoadForm(QWidget* form);

}  // namespace platform

#pragma once
// Labels that size themselves to their text: every label of the form but those whose autoSize
// property is false. A label on a page hidden at start sizes when the page is first shown:
// measuring a text loads its font, and the faces of a hidden page need not be loaded before the
// window first paints.

#include <QList>

class QLabel;
class QWidget;

namespace platform {

// Whether the label sizes itself to its text.
bool IsAutoSize(const QLabel* label);

// Sizes an auto-size label to its text, its top-left corner in place. An empty text measures
// as one blank.
void FitLabel(QLabel* label);

// Sizes the auto-size labels among the controls, now or when their page is first shown.
void FitAutoSizeLabels(const QList<QWidget*>& controls);

}  // namespace platform

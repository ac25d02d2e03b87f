/*
 * Fits auto-size labels to their text, at once or, for those directly on a hidden page, at that
 * page's first Show event. FitAutoSizeLabels decides by the state at its call and leaves one
 * self-deleting FitLabelsOnShow filter on each such page.
 */
#include "platform/form/label_fitting.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include "platform/form/form_model.h"
#include "platform/form/form_properties.h"

namespace platform {

namespace {

class FitLabelsOnShow : public QObject {
 public:
  explicit FitLabelsOnShow(QWidget* page) : QObject(page) { page->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      for (QLabel* label : watched->findChildren<QLabel*>()) {
        if (IsAutoSize(label)) FitLabel(label);
      }
      // deleteLater only acts back in the event loop, so the filter is removed now to keep another
      // show from fitting again.
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// The hidden page the control lies on, or null.
QWidget* HiddenPageOf(QWidget* control) {
  QWidget* page = control->parentWidget();
  // isHidden is true only for a page hidden itself; isVisible would be false for every page until
  // the window shows.
  return PageControlOf(page) && page->isHidden() ? page : nullptr;
}

}  // namespace

bool IsAutoSize(const QLabel* label) {
  const QVariant autoSize = label->property(kAutoSizeProperty);
  return !autoSize.isValid() || autoSize.toBool();
}

void FitLabel(QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
  label->resize(metrics.horizontalAdvance(text), metrics.height());
}

void FitAutoSizeLabels(const QList<QWidget*>& controls) {
  QSet<QWidget*> hiddenPages;
  for (QWidget* control : controls) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label || !IsAutoSize(label)) continue;
    if (QWidget* page = HiddenPageOf(label)) {
      hiddenPages.insert(page);
    } else {
      FitLabel(label);
    }
  }
  for (QWidget* page : hiddenPages) new FitLabelsOnShow(page);
}

}  // namespace platform

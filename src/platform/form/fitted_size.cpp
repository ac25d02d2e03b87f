/*
 * Fixes a window at the extent of its children and, through an event filter the window owns,
 * undoes later resizes.
 */
#include "platform/form/fitted_size.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// Keeps a window at its size, whatever resizes it.
class FittedSize : public QObject {
 public:
  FittedSize(QWidget* window, QSize size) : QObject(window), size_(size) {
    window->setFixedSize(size);
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    // The size test ends the recursion, as resize() brings another Resize event.
    if (event->type() == QEvent::Resize && window->size() != size_) window->resize(size_);
    return false;
  }

 private:
  QSize size_;
};

}  // namespace

void KeepFittedSize(QWidget* window) {
  // Children starting at (8, 10) and covering 200 by 100 give 208 by 110.
  const QRect contents = window->childrenRect();
  new FittedSize(window, QSize(contents.x() + contents.width(), contents.y() + contents.height()));
}

}  // namespace platform

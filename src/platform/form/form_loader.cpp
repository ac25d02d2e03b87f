#include "platform/form/form_loader.h"

#include <optional>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QStackedWidget>
#include <QWidget>

#include "platform/form/glyph_button.h"
#include "platform/form/images.h"
#include "platform/form/placement.h"
#include "platform/form/scaling.h"
#include "platform/form/screen_readers.h"

namespace platform {

namespace {

// The system colours the form names, as the user's palette gives them.
std::optional<QColor> SystemColor(const QString& name) {
  const QPalette palette = QApplication::palette();
  if (name == QLatin1String("cl3DLight")) return palette.color(QPalette::Midlight);
  if (name == QLatin1String("clBtnFace")) return palette.color(QPalette::Button);
  if (name == QLatin1String("clWindow")) return palette.color(QPalette::Base);
  if (name == QLatin1String("clWindowText")) return palette.color(QPalette::WindowText);
  // The desktop's colour: Qt's palette has none, and desktops draw their own background.
  if (name == QLatin1String("clBackground")) return QColor(Qt::black);
  return std::nullopt;
}

void ApplyFontHeight(QWidget* widget, int pixelsPerInch) {
  const QVariant height = widget->property(kFontHeightProperty);
  if (!height.isValid()) return;
  QFont font = widget->font();
  font.setPixelSize(MulDiv(height.toInt(), pixelsPerInch, kDesignPixelsPerInch));
  widget->setFont(font);
}

void ApplySystemColor(QWidget* widget) {
  const std::optional<QColor> color = SystemColor(widget->property("systemColor").toString());
  if (!color) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, *color);
  widget->setPalette(palette);
}

// Sizes the auto-size labels of a page when the page is first shown. Measuring a text loads its
// font, and the faces of a hidden page need not be loaded before the window first paints.
class FitLabelsOnShow : public QObject {
 public:
  explicit FitLabelsOnShow(QWidget* page) : QObject(page) { page->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      for (QLabel* label : watched->findChildren<QLabel*>()) {
        if (IsAutoSize(label)) FitLabel(label);
      }
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Whether the control lies on a page of a page control that is hidden.
bool OnHiddenPage(const QWidget* control) {
  const QWidget* page = control->parentWidget();
  return qobject_cast<const QStackedWidget*>(page->parentWidget()) && page->isHidden();
}

// Keeps a window at the size that fits its contents, whatever resizes it.
class FittedSize : public QObject {
 public:
  FittedSize(QWidget* window, QSize size) : QObject(window), size_(size) {
    window->setFixedSize(size);
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Resize && window->size() != size_) window->resize(size_);
    return false;
  }

 private:
  QSize size_;
};

}  // namespace

QList<QWidget*> FormControls(QWidget* form) {
  QList<QWidget*> controls;
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    controls.append(widget);
  }
  return controls;
}

bool IsAutoSize(const QLabel* label) {
  const QVariant autoSize = label->property("autoSize");
  return !autoSize.isValid() || autoSize.toBool();
}

void FitLabel(QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
  label->resize(metrics.horizontalAdvance(text), metrics.height());
}

void LoadForm(QWidget* form) {
  const QList<QWidget*> controls = FormControls(form);
  ApplyFontHeight(form, form->logicalDpiY());
  for (QWidget* control : controls) ApplyFontHeight(control, kDesignPixelsPerInch);
  ApplySystemColor(form);
  for (QWidget* control : controls) ApplySystemColor(control);
  for (QWidget* control : controls) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) SetUpGlyph(button);
  }

  const int textHeight = MeasureTextHeight(form->font());
  if (textHeight != kDesignTextHeight) ScaleForm(form, textHeight);

  QSet<QWidget*> hiddenPages;
  for (QWidget* control : controls) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label || !IsAutoSize(label)) continue;
    if (OnHiddenPage(label)) {
      hiddenPages.insert(label->parentWidget());
    } else {
      FitLabel(label);
    }
  }
  for (QWidget* page : hiddenPages) new FitLabelsOnShow(page);
  const QRect contents = form->childrenRect();
  new FittedSize(form, QSize(contents.x() + contents.width(), contents.y() + contents.height()));
  const QString icon = form->property("icon").toString();
  if (!icon.isEmpty()) form->setWindowIcon(QIcon(QPixmap::fromImage(ReadXpm(icon))));
  const QVariant position = form->property("designedPosition");
  if (position.isValid()) OpenAt(form, position.toPoint());
  PrepareForScreenReaders(form);
}

}  // namespace platform

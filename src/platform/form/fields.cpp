#include "platform/form/fields.h"

#include <algorithm>
#include <limits>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTextBoundaryFinder>

#include "platform/form/disabled_text.h"
#include "platform/form/form_model.h"
#include "platform/form/long_text.h"

namespace platform {

namespace {

// The context menu of a disabled field, and the paint and mouse events of a long text. Qt hands
// a disabled widget's events to its filters before it drops them, so the filter sees the right
// click that the field itself ignores.
class FieldFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A field being destroyed is no longer a QLineEdit when its last events reach the filter:
    // cast only for the events handled here.
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return longTexts_.Handle(static_cast<QLineEdit*>(watched), event);
      case QEvent::ContextMenu: {
        auto* field = static_cast<QLineEdit*>(watched);
        if (field->isEnabled()) return false;
        ShowCopyMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  static void ShowCopyMenu(QLineEdit* field, QPoint at) {
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("FieldCopyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QString::fromUtf8(kCopyCaption));
    copy->setEnabled(!field->text().isEmpty());
    QObject::connect(copy, &QAction::triggered, field,
                     [field] { QGuiApplication::clipboard()->setText(field->text()); });
    menu->popup(at);
  }

  LongTexts longTexts_;
};

// How many characters from the start of the text (or from its end) fit the width. Each
// character counts at least one pixel, so a text of marks that take no room still ends soon.
qsizetype FittingCharacters(const QString& text, const QFontMetrics& metrics, int width,
                            bool fromEnd) {
  int used = 0;
  qsizetype count = 0;
  while (count < text.size()) {
    qsizetype at = fromEnd ? text.size() - count - 1 : count;
    qsizetype length = 1;
    // Never split a character beyond the basic plane.
    if (fromEnd && at > 0 && text.at(at).isLowSurrogate()) {
      --at;
      ++length;
    } else if (!fromEnd && text.at(at).isHighSurrogate() && at + 1 < text.size()) {
      ++length;
    }
    used += std::max(1, metrics.horizontalAdvance(text.mid(at, length)));
    if (used > width) break;
    count += length;
  }
  return count;
}

// The text as it stands when it fits the width, else its beginning and end around "…".
QString ElideMiddle(const QString& text, const QFontMetrics& metrics, int width) {
  if (text.size() <= width && metrics.horizontalAdvance(text) <= width) return text;
  const QString ellipsis = QStringLiteral("…");
  const int half = (width - metrics.horizontalAdvance(ellipsis)) / 2;
  return text.left(FittingCharacters(text, metrics, half, false)) + ellipsis +
         text.right(FittingCharacters(text, metrics, half, true));
}

}  // namespace

void PrepareFields(QWidget* form) {
  auto* filter = new FieldFilter(form);
  for (QWidget* control : FormControls(form)) {
    auto* field = qobject_cast<QLineEdit*>(control);
    if (!field) continue;
    field->setMaxLength(std::numeric_limits<int>::max());
    field->installEventFilter(filter);
    MakeDisabledTextReadable(field);
  }
}

void SetFieldText(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

bool IsClipped(const QLineEdit* field) {
  const QString text = field->displayText();
  if (text.size() > kLongText) return true;
  return !FitsRoom(text, field->font(), TextRoom(field));
}

QString ElideForDisplay(const QString& text, const QFont& font, int width, int lines) {
  const QFontMetrics metrics(font);
  // A run that a line cannot break (no blank in it, no Chinese character to break between) and
  // that is longer than a line loses its middle first.
  QString shown;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype start = 0;
  while (start < text.size()) {
    breaks.setPosition(start);
    qsizetype end = breaks.toNextBoundary();
    if (end <= start) end = text.size();
    shown += ElideMiddle(text.mid(start, end - start), metrics, width);
    start = end;
  }
  return ElideMiddle(shown, metrics, width * lines);
}

}  // namespace platform

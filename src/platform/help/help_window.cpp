/*
 * Shows the built-in help in a window of its own, with the cross-section figure drawn inside the
 * text. BuiltInHelpEngine makes the window on the first request for its one keyword and then
 * reuses it. HelpWindow loads the HTML into a text browser, and PlaceFigure swaps the figure's
 * mark for an object character whose format leads the document's layout to CrossSectionFigure for
 * size and drawing.
 */
#include "platform/help/help_window.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QVBoxLayout>

#include "platform/help/help_contents.h"

namespace platform {

namespace {

// The figure of the hollow cross-section, drawn with the painter wherever the document lays it
// out: vector lines, crisp at any scale.
class CrossSectionFigure : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // Qt leaves object types from UserObject up to applications. The inserted character's format and
  // the registered handler must carry the same number, or the figure is not drawn.
  static constexpr int kType = QTextFormat::UserObject + 1;

  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override {
    return {kWidth, kHeight};
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                  const QTextFormat&) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::Text);
    const QPointF centre(rect.left() + kRadius + kMargin, rect.center().y());
    // The hole keeps the ratio 35 to 82 to the outer radius: 70 * 35 / 82 is about 29.9.
    const qreal inner = kRadius * 35.0 / 82.0;

    // The section: the ring between the two circles, hatched lightly.
    QPainterPath ring;
    // A painter path fills by the odd-even rule by default, so the area inside both circles stays
    // empty and only the ring is coloured.
    ring.addEllipse(centre, kRadius, kRadius);
    ring.addEllipse(centre, inner, inner);
    painter->fillPath(ring, QApplication::palette().color(QPalette::Midlight));
    painter->setPen(QPen(ink, 1.5));
    painter->drawEllipse(centre, kRadius, kRadius);
    painter->drawEllipse(centre, inner, inner);
    painter->setPen(QPen(ink, 0.75, Qt::DashDotLine));
    painter->drawLine(centre - QPointF(kRadius + 8, 0), centre + QPointF(kRadius + 8, 0));
    painter->drawLine(centre - QPointF(0, kRadius + 8), centre + QPointF(0, kRadius + 8));

    // The two diameters with arrows at both ends, D below the section, d across the hole.
    QFont font = document->defaultFont();
    font.setItalic(true);
    painter->setFont(font);
    const qreal low = centre.y() + kRadius + 14;
    Dimension(painter, ink, QPointF(centre.x() - kRadius, low), QPointF(centre.x() + kRadius, low),
              QStringLiteral("D"));
    // Dimension leaves its own pen set, so the thin one is set again. These lines run from the
    // circle's sides to 4 below the dimension line, 88 below the centre.
    painter->setPen(QPen(ink, 0.75));
    painter->drawLine(QPointF(centre.x() - kRadius, centre.y()),
                      QPointF(centre.x() - kRadius, low + 4));
    painter->drawLine(QPointF(centre.x() + kRadius, centre.y()),
                      QPointF(centre.x() + kRadius, low + 4));
    const qreal across = centre.y() - inner / 2;
    Dimension(painter, ink, QPointF(centre.x() - inner, across),
              QPointF(centre.x() + inner, across), QStringLiteral("d"));
    painter->restore();
  }

 private:
  static constexpr qreal kRadius = 70;
  static constexpr qreal kMargin = 20;
  static constexpr qreal kWidth = 2 * (kRadius + kMargin);
  static constexpr qreal kHeight = 2 * kRadius + 60;

  // A dimension line between two points, with its label below its middle.
  static void Dimension(QPainter* painter, const QColor& ink, QPointF from, QPointF to,
                        const QString& label) {
    painter->setPen(QPen(ink, 1));
    painter->drawLine(from, to);
    painter->setBrush(ink);
    // The direction points each head's base inward, which needs a level line with its start on the
    // left: for D, from x = 20 to 160 within the figure, the bases lie at 27 and 153.
    for (const auto& [tip, direction] : {std::pair{from, 1.0}, std::pair{to, -1.0}}) {
      const QPointF head[] = {tip, tip + QPointF(7 * direction, -3),
                              tip + QPointF(7 * direction, 3)};
      painter->drawPolygon(head, 3);
    }
    painter->setBrush(Qt::NoBrush);
    const QRectF box((from.x() + to.x()) / 2 - 10, from.y() + 1, 20, 18);
    painter->drawText(box, Qt::AlignCenter, label);
  }
};

// Replaces the paragraph that holds the figure's mark with the figure.
void PlaceFigure(QTextDocument* document) {
  // The document owns the figure and deletes it. The handler is registered before the character
  // goes in, so that the layout can ask it for the size.
  auto* figure = new CrossSectionFigure(document);
  document->documentLayout()->registerHandler(CrossSectionFigure::kType, figure);
  QTextCursor mark = document->find(QString::fromLatin1(kHelpFigureMark));
  if (mark.isNull()) return;
  QTextCharFormat format;
  format.setObjectType(CrossSectionFigure::kType);
  // find leaves the mark selected, so the insertion replaces it.
  mark.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

}  // namespace

HelpWindow::HelpWindow() : text_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QString::fromUtf8(kHelpWindowCaption));
  // A help window left open does not by itself keep the application running.
  setAttribute(Qt::WA_QuitOnClose, false);
  text_->setObjectName(QStringLiteral("HelpText"));
  text_->setAccessibleName(QString::fromUtf8(kHelpWindowCaption));
  text_->setOpenLinks(false);
  // Chinese text at a reading size, in the application's face.
  QFont font = QApplication::font();
  font.setPixelSize(14);
  text_->document()->setDefaultFont(font);
  text_->setHtml(HelpContentsHtml());
  PlaceFigure(text_->document());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  // A size for reading, never larger than the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With an available area of 853 x 683 the room is 768 x 615, so the window opens at 560 x 615.
  const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(560, 640);
  resize(std::min(560, room.width()), std::min(640, room.height()));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Closing only hides the window, as WA_DeleteOnClose is not set, and the engine can show the
    // same one again.
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

BuiltInHelpEngine::~BuiltInHelpEngine() {
  delete window_;
}

// A closed window counts as not open, so a viewer sends the same request again and the window
// comes back.
bool BuiltInHelpEngine::isWindowOpen() const {
  return window_ && window_->isVisible();
}

void BuiltInHelpEngine::send(const HelpRequest& request) {
  // The keyword field decides; the macro text is not parsed. Any other request is dropped before a
  // window is made.
  if (request.command != kHelpCommand || request.keyword != QLatin1String(kBuiltInHelpKeyword)) {
    return;
  }
  if (!window_) window_ = new HelpWindow;
  bringToFront();
}

void BuiltInHelpEngine::bringToFront() {
  if (!window_) return;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace platform

#include "help_window.moc"

#include "yingli/cross_section_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

namespace yingli {

namespace {

constexpr qreal kOuter = 70;           // the outer radius
constexpr qreal kCentreOverhang = 10;  // how far the centre lines reach past the outer circle
constexpr qreal kDimensionGap = 22;    // from the outer circle down to D's dimension line
constexpr qreal kWidth = 2 * (kOuter + 20);
constexpr qreal kHeight = 2 * kOuter + kDimensionGap + 30;
constexpr qreal kArrowLength = 8;
constexpr qreal kArrowHalfWidth = 2.5;
constexpr qreal kHatchSpacing = 6;
// d's dimension line rises to the right at this angle, clear of the horizontal centre line.
constexpr qreal kDiameterAngle = std::numbers::pi / 6;

// A filled arrowhead with its tip at `tip`, pointing along the unit vector `along`.
void Arrowhead(QPainter* painter, QPointF tip, QPointF along) {
  const QPointF back = tip - along * kArrowLength;
  const QPointF across(-along.y() * kArrowHalfWidth, along.x() * kArrowHalfWidth);
  const QPointF head[] = {tip, back + across, back - across};
  painter->drawPolygon(head, 3);
}

// A dimension line between two tips with an arrowhead at each, pointing outwards.
void DimensionLine(QPainter* painter, QPointF from, QPointF to) {
  painter->drawLine(from, to);
  const QPointF span = to - from;
  const QPointF along = span / std::hypot(span.x(), span.y());
  Arrowhead(painter, to, along);
  Arrowhead(painter, from, -along);
}

}  // namespace

QSizeF CrossSectionFigure::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
  return QSizeF(kWidth, kHeight) * format.doubleProperty(kScaleProperty);
}

void CrossSectionFigure::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                                    int, const QTextFormat& format) {
  const double scale = format.doubleProperty(kScaleProperty);
  const qreal inner = kOuter * format.doubleProperty(kRatioProperty);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Drawn in the figure's own units; the letters keep the document's size.
  painter->translate(rect.topLeft());
  painter->scale(scale, scale);
  const QColor ink = QGuiApplication::palette().color(QPalette::Text);
  const QPointF centre(kWidth / 2, 10 + kOuter);

  // The cut section: the ring between the circles, hatched at 45 degrees.
  QPainterPath ring;
  ring.addEllipse(centre, kOuter, kOuter);
  ring.addEllipse(centre, inner, inner);
  painter->save();
  painter->setClipPath(ring);
  painter->setPen(QPen(ink, 0.6));
  for (qreal x = -2 * kOuter; x <= 2 * kOuter; x += kHatchSpacing) {
    painter->drawLine(centre + QPointF(x - kOuter, kOuter), centre + QPointF(x + kOuter, -kOuter));
  }
  painter->restore();
  painter->setPen(QPen(ink, 1.5));
  painter->setBrush(Qt::NoBrush);
  painter->drawEllipse(centre, kOuter, kOuter);
  painter->drawEllipse(centre, inner, inner);

  // The centre lines.
  const qreal reach = kOuter + kCentreOverhang;
  painter->setPen(QPen(ink, 0.6, Qt::DashDotLine));
  painter->drawLine(centre - QPointF(reach, 0), centre + QPointF(reach, 0));
  painter->drawLine(centre - QPointF(0, reach), centre + QPointF(0, reach));

  // The report's font is set in points, the help's in pixels (it has no point size then).
  QFont font = document->defaultFont();
  font.setItalic(true);
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, qRound(font.pixelSize() / scale)));
  } else {
    font.setPointSizeF(font.pointSizeF() / scale);
  }
  painter->setFont(font);
  const QFontMetricsF metrics(font, painter->device());
  painter->setPen(QPen(ink, 0.8));
  painter->setBrush(ink);

  // D: extension lines down from the outer circle's ends, the dimension line between them, the
  // letter below it.
  const qreal low = centre.y() + kOuter + kDimensionGap;
  for (const qreal side : {-kOuter, kOuter}) {
    painter->drawLine(QPointF(centre.x() + side, centre.y() + 3),
                      QPointF(centre.x() + side, low + 5));
  }
  DimensionLine(painter, QPointF(centre.x() - kOuter, low), QPointF(centre.x() + kOuter, low));
  painter->drawText(QRectF(centre.x() - 20, low + 2, 40, metrics.height()), Qt::AlignCenter,
                    QStringLiteral("D"));

  // d: through the centre, tip to tip on the inner circle; the letter beside the upper half.
  const QPointF along(std::cos(kDiameterAngle), -std::sin(kDiameterAngle));
  DimensionLine(painter, centre - along * inner, centre + along * inner);
  const QPointF normal(along.y(), -along.x());  // up and to the left of the line
  const QPointF label = centre + along * (inner * 0.45) + normal * (metrics.height() * 0.6);
  painter->drawText(QRectF(label.x() - 10, label.y() - metrics.height() / 2, 20, metrics.height()),
                    Qt::AlignCenter, QStringLiteral("d"));
  painter->restore();
}

void PlaceCrossSection(QTextDocument* document, const QString& marker, double scale, double ratio) {
  QTextCursor place = document->find(marker);
  if (place.isNull()) return;
  if (!document->findChild<CrossSectionFigure*>()) {
    document->documentLayout()->registerHandler(CrossSectionFigure::kType,
                                                new CrossSectionFigure(document));
  }
  QTextCharFormat format;
  format.setObjectType(CrossSectionFigure::kType);
  format.setProperty(CrossSectionFigure::kScaleProperty, scale);
  format.setProperty(CrossSectionFigure::kRatioProperty, ratio);
  place.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

}  // namespace yingli

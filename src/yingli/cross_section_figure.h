#pragma once
// The hollow shaft's cross-section with its two diameters, as the help and the report show it:
// drawn with the painter wherever the document lays it out, so that it is sharp at every scale
// and stays vectors in a PDF. The ring is hatched as a cut section and the centre lines are
// dash-dotted; d is dimensioned by a line through the centre, rising at 30 degrees clear of the
// centre lines, its arrowheads inside the hole touching the inner circle; D below the section,
// between extension lines from the outer circle.

#include <QObject>
#include <QString>
#include <QTextObjectInterface>

class QTextDocument;

namespace yingli {

class CrossSectionFigure : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  static constexpr int kType = QTextFormat::UserObject + 1;
  // The figure's own unit in the document's units (1: a pixel of a screen's document).
  static constexpr int kScaleProperty = QTextFormat::UserProperty + 1;
  // The inner diameter drawn over the outer one.
  static constexpr int kRatioProperty = QTextFormat::UserProperty + 2;

  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;
};

// Puts the figure in the place of the document's first `marker` text, `scale` document units to
// the figure's unit, its bore `ratio` of the outer diameter. A document without the marker is
// left as it is.
void PlaceCrossSection(QTextDocument* document, const QString& marker, double scale = 1,
                       double ratio = 0.5);

}  // namespace yingli

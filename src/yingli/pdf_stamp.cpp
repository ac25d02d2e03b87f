#include "yingli/pdf_stamp.h"

#include <algorithm>

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace yingli {

namespace {

// Replaces length bytes at at; the bytes of Qt's file, before any edit, count.
struct Edit {
  qsizetype at;
  qsizetype length;
  QByteArray replacement;
};

// D:YYYYMMDDHHmmSSZ; empty for a year a PDF date cannot hold.
QByteArray PdfDate(const QDateTime& when) {
  const QDateTime utc = when.toUTC();
  if (!utc.isValid() || utc.date().year() < 0 || utc.date().year() > 9999) return {};
  return "D:" + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
}

// The document information's dates, the zone included, which Qt writes as +hh'mm' or Z. A
// report is written once, so its modification date is its creation date; Qt writes none.
QList<Edit> DateEdits(const QString& latin, const QDateTime& when) {
  const QByteArray date = PdfDate(when);
  if (date.isEmpty()) return {};
  static const QRegularExpression pdfDate(
      QStringLiteral("/(CreationDate|ModDate) \\(D:[0-9Z+'-]*\\)"));
  const bool hasModDate = latin.contains(QStringLiteral("/ModDate ("));
  QList<Edit> edits;
  for (auto match = pdfDate.globalMatch(latin); match.hasNext();) {
    const auto found = match.next();
    QByteArray replacement = '/' + found.captured(1).toLatin1() + " (" + date + ')';
    if (!hasModDate) replacement += "\n/ModDate (" + date + ')';
    edits.append({found.capturedStart(), found.capturedLength(), replacement});
  }
  return edits;
}

// Each font whose /BaseFont is a subset's name without its tag gets the tag.
QList<Edit> SubsetTagEdits(const QString& latin) {
  static const QRegularExpression subset(
      QStringLiteral("/FontName /([A-Z]{6}\\+)([^\\s/<>\\[\\]()]+)"));
  QList<Edit> edits;
  for (auto match = subset.globalMatch(latin); match.hasNext();) {
    const auto found = match.next();
    const QRegularExpression base(QStringLiteral("/BaseFont /(%1)(?=[\\s/<>\\[\\]()])")
                                      .arg(QRegularExpression::escape(found.captured(2))));
    for (auto named = base.globalMatch(latin); named.hasNext();) {
      edits.append({named.next().capturedStart(1), 0, found.captured(1).toLatin1()});
    }
  }
  return edits;
}

// An offset of Qt's file in the edited file.
qsizetype Moved(const QList<Edit>& edits, qsizetype offset) {
  qsizetype shift = 0;
  for (const Edit& edit : edits) {
    if (edit.at < offset) shift += edit.replacement.size() - edit.length;
  }
  return offset + shift;
}

// Qt writes one table, "xref", "0 count", then count entries of 20 bytes, "offset generation
// n/f", and after the trailer "startxref" and the table's offset with a blank after it.
void MoveCrossReferences(QByteArray& out, const QList<Edit>& edits) {
  const qsizetype table = out.lastIndexOf("\nxref\n");
  if (table < 0) return;
  const qsizetype line = out.indexOf('\n', table + 6);
  const QList<QByteArray> header = out.mid(table + 6, line - table - 6).trimmed().split(' ');
  const int count = header.value(1).toInt();
  qsizetype entry = line + 1;
  for (int i = 0; i < count; ++i, entry += 20) {
    if (out.at(entry + 17) != 'n') continue;
    const qsizetype offset = out.mid(entry, 10).toLongLong();
    out.replace(entry, 10, QByteArray::number(Moved(edits, offset)).rightJustified(10, '0'));
  }
  const qsizetype start = out.lastIndexOf("startxref");
  if (start < 0) return;
  const qsizetype number = out.indexOf('\n', start) + 1;
  const qsizetype end = out.indexOf('\n', number);
  const qsizetype old = out.mid(number, end - number).trimmed().toLongLong();
  out.replace(number, end - number, QByteArray::number(Moved(edits, old)) + ' ');
}

}  // namespace

QByteArray StampPdf(const QByteArray& pdf, const QDateTime& when) {
  const QString latin = QString::fromLatin1(pdf);
  QList<Edit> edits = DateEdits(latin, when) + SubsetTagEdits(latin);
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
  QByteArray out;
  out.reserve(pdf.size() + 256);
  qsizetype from = 0;
  for (const Edit& edit : edits) {
    out += pdf.mid(from, edit.at - from);
    out += edit.replacement;
    from = edit.at + edit.length;
  }
  out += pdf.mid(from);
  MoveCrossReferences(out, edits);
  return out;
}

}  // namespace yingli

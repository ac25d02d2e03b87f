#pragma once
// What the report's PDF gets after Qt's PDF writer is done with it. Qt stamps the file with the
// time of writing in the machine's zone, and names an embedded font subset with its tag
// (QTAAAA+Name) in the font descriptor only, so that readers take the font for the whole face.
// StampPdf writes the report's own time as both dates, in UTC, puts each subset's tag into the
// fonts' /BaseFont, and moves the cross-reference table's offsets past the edits before them.
//
// The torsion page's report for SOURCE_DATE_EPOCH=1700000000 (2023-11-14 22:13:20 UTC), written
// on 2026-12-18 at 09:10:15 on a machine at UTC+8:
//
//   Qt's file                                     the report's
//   1 0 obj  /CreationDate                        /CreationDate (D:20231114221320Z)
//              (D:20261218091015+08'00')      ->  /ModDate (D:20231114221320Z)         +23 bytes
//   13 0 obj /FontName /QNAAAA+WenQuanYiMicroHei  (the descriptor: the tag comes from here)
//   15 0 obj /BaseFont /WenQuanYiMicroHei     ->  /BaseFont /QNAAAA+WenQuanYiMicroHei   +7
//   7 0 obj  /BaseFont /WenQuanYiMicroHei     ->  /BaseFont /QNAAAA+WenQuanYiMicroHei   +7
//   (and the same for DejaVuSans, objects 21 and 8, tagged QTAAAA)
//   xref     0000031883 00000 n (object 7)    ->  0000031913 00000 n    +30: the edits before it
//   startxref 37738                           ->  startxref 37789       +51: every edit

#include <QByteArray>
#include <QDateTime>

namespace yingli {

// 9999-12-31 23:59:59 UTC: a PDF date has four digits for the year.
constexpr qint64 kLastPdfDateSecond = 253402300799;

// The PDF of Qt's writer with the dates of when and the subset tags; a time outside the years 0
// to 9999 leaves the dates as they are.
QByteArray StampPdf(const QByteArray& pdf, const QDateTime& when);

}  // namespace yingli

#pragma once
// The batch: CSV rows of a page's five inputs in, one CSV row of results per input row out, after
// a row of their names (yingli batch torsion < rows.csv). An optional first row of the column
// names is skipped. A row's error goes into its error column and the rest go on. The results are
// written in the input's dialect (csv_reader.h: the separator, the byte order mark). No Qt.

#include "yingli/batch_io.h"
#include "yingli/check_run.h"

namespace yingli {

// Returns the exit code: kCheckRanExitCode once every row was read, kOutputErrorExitCode when
// the input or the output failed. The cells' numbers and the results' are in the decimal mark.
int RunBatch(Page page, char mark, ByteSource& in, ByteSink& out);

// The same on file descriptors, as yingli batch runs on standard input and output.
int RunBatch(Page page, char mark, int in_fd, int out_fd);

}  // namespace yingli

// yingli batch size: a row of a sizing's options in, a row of every result a sizing can have out,
// each row's texts those of the same sizing run on its own.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "checks/shaft_sizing.h"
#include "numeric/environment.h"
#include "string_io.h"
#include "yingli/batch.h"
#include "yingli/csv_reader.h"
#include "yingli/sizing_rows.h"

namespace {

using yingli::Page;

std::vector<std::vector<std::string>> Rows(std::string_view csv) {
  std::vector<std::vector<std::string>> rows;
  yingli::CsvReader reader;
  const auto take = [&] { rows.emplace_back(reader.cells().begin(), reader.cells().end()); };
  while (!csv.empty()) {
    if (reader.Read(csv)) take();
  }
  if (reader.Finish()) take();
  return rows;
}

std::vector<std::vector<std::string>> SizingBatch(Page page, const std::string& csv) {
  commands_testing::StringSource in(csv);
  commands_testing::StringSink out;
  EXPECT_EQ(yingli::RunSizingBatch(page, '.', in, out), 0);
  return Rows(out.text);
}

struct Row {
  Page page;
  std::string cells;
  std::map<std::string, std::string> expected;  // columns by name, "error" among them
};

TEST(SizingBatch, RowsAndTheirTexts) {
  numeric::InitArithmeticEnvironment();
  const Row rows[] = {
      {Page::kTorsion,
       "5000,650,2,0.5,,79,0.5,R40",
       {{"D_strength", "55.0856518951456"},
        {"D_stiffness", "94.2173950539921"},
        {"D_rec", "95"},
        {"d_rec", "47.5"},
        {"theta_below", "0.600515659563438"},
        {"error", ""}}},
      // a fixed bore, no stiffness: its columns stay empty
      {Page::kTorsion,
       "5000,650,2,,40,,,1mm",
       {{"D_rec", "59"}, {"d_rec", "40"}, {"D_stiffness", ""}, {"theta_rec", ""}, {"error", ""}}},
      // both sections empty: a solid shaft, as yingli size without --alpha
      {Page::kAxial, "5000,650,2,,,", {{"D_rec", "4.5"}, {"d_rec", "0"}, {"error", ""}}},
      {Page::kTorsion,
       "0,650,2,,,,,",
       {{"D_rec", ""}, {"error", "所受扭矩为零：任何外径都能通过校核，无需设计。"}}},
      {Page::kTorsion,
       "5000,650,2,0.5,40,,,",
       {{"D_rec", ""}, {"error", "内外径之比α与固定内径d只能给出一个：另一个留空。"}}},
      {Page::kAxial, "5000,650,2", {{"error", "expected 6 values, found 3"}}},
      {Page::kAxial, ",650,2,,,", {{"error", "'' is not a valid floating point value."}}},
  };
  for (const Row& row : rows) {
    const yingli::BatchColumns columns = yingli::ColumnsOf(row.page, true);
    std::string header;
    for (const std::string& input : columns.inputs) header += (header.empty() ? "" : ",") + input;
    // The row of input names is skipped.
    const auto out = SizingBatch(row.page, header + "\n" + row.cells + "\n");
    ASSERT_EQ(out.size(), 2u) << row.cells;
    ASSERT_EQ(out[0].size(), columns.results.size() + 1) << row.cells;
    for (const auto& [name, text] : row.expected) {
      const auto at = std::find(out[0].begin(), out[0].end(), name);
      ASSERT_NE(at, out[0].end()) << name;
      EXPECT_EQ(out[1][static_cast<std::size_t>(at - out[0].begin())], text)
          << row.cells << ": " << name;
    }
  }
}

// Each row holds what the same sizing shows on its own, in the columns of its rows' names.
TEST(SizingBatch, EachRowIsTheSizingOnItsOwn) {
  numeric::InitArithmeticEnvironment();
  const char* const cells[] = {"120000,650,2,,70,1mm", "1E-20,650,2,0.5,,0.5mm",
                               "-5000,650,2,0.3,,79,0.25,R20"};
  const Page pages[] = {Page::kAxial, Page::kAxial, Page::kTorsion};
  for (std::size_t k = 0; k < std::size(cells); ++k) {
    const auto out = SizingBatch(pages[k], std::string(cells[k]) + "\n");
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[1].back(), "") << cells[k];  // sized, not an error
    const yingli::PageInfo& info = yingli::InfoOf(pages[k]);
    checks::SizingInputs in = yingli::DefaultSizingInputs(info, '.');
    const auto given = Rows(cells[k])[0];
    for (std::size_t i = 0; i < given.size(); ++i) {
      if (!given[i].empty()) yingli::SetSizingOption(in, info.sizingOptions[i], given[i]);
    }
    std::map<std::string, std::string> alone;
    for (const yingli::SizingRow& row : yingli::SizingRows(in, checks::SizeShaft(in))) {
      alone[row.name] = row.text;
    }
    for (std::size_t i = 0; i < out[0].size(); ++i) {
      const auto it = alone.find(out[0][i]);
      EXPECT_EQ(out[1][i], it == alone.end() ? "" : it->second) << cells[k] << ": " << out[0][i];
    }
  }
}

}  // namespace

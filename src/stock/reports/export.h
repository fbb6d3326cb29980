#pragma once
// The workbooks of the stock list (sheet "Stocklist") and the stock summary
// (sheet "Stocksum"): a copy of the template myxls.xlsx of the layouts folder
// filled with the company's heading and the rows of stk in view, every value
// as text, the heading and total cells white on blue (the style of the
// template's A6).
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "table/area.h"

namespace vemo::stock::reports {

// The template myxls.xlsx of the layouts folder.
std::string workbook_template();

void stock_list_workbook(table::area& stk, const std::vector<uint32_t>& rows,
                         const runtime::context& ctx, const std::string& template_file,
                         const std::string& out);
void stock_summary_workbook(table::area& stk, const std::vector<uint32_t>& rows,
                            const runtime::context& ctx, const std::string& template_file,
                            const std::string& out);

// The packing-wise summary (sheet "Stocksum2"): cases, loose and packing beside
// the quantities, the total row under them.
void stock_packing_workbook(table::area& stk, const std::vector<uint32_t>& rows,
                            const runtime::context& ctx, const std::string& template_file,
                            const std::string& out);

}  // namespace vemo::stock::reports

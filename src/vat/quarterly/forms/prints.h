#pragma once
// The prints of the quarterly return's pages: each form's list made a cursor
// (the lines its page shows; an empty annexure gets its blank line, which stays
// in the record), its layout run through the report engine with the return's
// texts, and the print dialog's answer carried out: preview, PDF and preview, or
// the printer, all pages or the odd or even ones, a page per print job.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/report_render.h"
#include "runtime/context.h"
#include "table/session.h"
#include "vat/quarterly/record.h"

namespace vemo::vat::quarterly {

// The print dialog's answer: perview "Y", "N" or "X"; odeven "B", "O", "E";
// pdfopt 1 writes the PDF before the preview; prnchoice 1 asks for the printer.
struct print_answer {
  std::string perview = "N", odeven = "B";
  int pdfopt = 0, prnchoice = 0;
};

// A page's form: its dialog code, layout, PDF file and whether odd or even pages
// apply; page 0 to 6 of the return.
struct page_print {
  int btnval;
  const char* layout;
  const char* pdf;
  bool alternate;
};
const page_print& print_of_page(int page);
// The heading of the print dialog for a form code.
std::string print_heading(int btnval);

// The pages printed for odd ("O") or even ("E") of `count`; all for "B".
std::vector<int> alternate_pages(int count, const std::string& odeven);

// Where the prints go (the platform's printer, preview window and PDF writer).
struct return_outputs {
  std::function<void(const platform::report_document&, bool ask)> print;
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  std::function<void(const platform::report_document&, const std::string& path)> pdf;
};
return_outputs platform_return_outputs();

// The page's list as the cursor of its layout (`shown`: the lines shown; empty
// for all), with an empty annexure's blank line added to `r`.
table::area& print_cursor(table::session& s, return_record& r, int page,
                          const std::vector<size_t>& shown);
// The variables of the layouts.
std::map<std::string, table::value> print_variables(const runtime::context& ctx,
                                                    const return_record& r);

// Prints page `page` as `a` says.
void print_page(table::session& s, const runtime::context& ctx, return_record& r, int page,
                const std::vector<size_t>& shown, const print_answer& a,
                const return_outputs& out);

// The party-wise print of VAT-23 (`sales`) or VAT-24: the lines of the party
// `ptycode` (every party's when empty), party by party, through layout vatpty,
// as `a` says (its PDF "\xlsfile\vatpty.pdf"); `ask` opens the printer dialog.
void print_parties(table::session& s, const runtime::context& ctx, const return_record& r,
                   bool sales, const std::string& ptycode, const print_answer& a,
                   const return_outputs& out);

}  // namespace vemo::vat::quarterly

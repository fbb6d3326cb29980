#pragma once
// The stored GST sale bills as the entry form walks them, without windows:
// restricting `billmst` to a kind and series, finding a bill by number,
// the declared header members with their start values, what a display shows
// of a bill (party, agent, summary, title) and reading its lines back into
// `tmpbill` by column name.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "gst/sales/bill.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::gst {

// The tables a document form walks: the sale bills, or the documents that post
// nothing (proformas, quotations, sale orders), which differ only in these.
struct doc_tables {
  const char* header = "billmst";
  const char* lines = "billdata";
  // A document whose rates include tax shows its stored SGST+CGST, IGST and cess.
  bool inclusive_taxes = false;
  // A new document's date may not be before that of the number below it.
  bool dates_in_order = true;
  // False: a bill is found, walked and numbered by kind and number whatever its
  // series (the VAT side with series off).
  bool by_series = true;
  // The account column a display shows as the party's tax number.
  const char* party_tin = "am_gstin";
};
inline constexpr doc_tables sale_docs{};
inline constexpr doc_tables pro_docs{"saleret", "saletrn", true, false};

// The kind's title line, window caption and background (r, g, b; -1 for the
// form's default).
struct kind_look {
  const char* title;
  const char* caption;
  int r, g, b;
};
kind_look look_of(std::string_view kind);

inline constexpr const char* cancelled_title = " ***** THIS INVOICE CANCELED ***** ";

// billmst restricted to im_vr = kind and im_sr = series, in the order imvrnum.
table::area& restrict_bills(table::session& s, std::string_view kind, std::string_view series,
                            const doc_tables& t = sale_docs);
// The record number of the bill of that kind, series and number (0 when none),
// by seek on imvrnum whatever the area's filter; the area does not move.
uint32_t find_bill(table::session& s, std::string_view kind, std::string_view series, long num,
                   const doc_tables& t = sale_docs);

// The header members declared with the form, at their start values.
void blank_declared(sale_bill& bill);

// The header record blanked: one empty value per column of `bm`, then the
// declared members.
void blank_header(const table::area& bm, sale_bill& bill);

// What a display shows of the bill billmst stands on (blanks at eof).
struct bill_view {
  bool found = false;
  long num = 0;
  std::string title;  // the kind's title, or the cancelled one
  std::string pcode, pty, add1, add2, town, tin;
  std::string agtcode, agtnm;
  std::string sltype, sl_name, incl;
  bool pack_list = false;
  // Summary panel.
  base::decimal sale, discamt, tax, igst, addlcess, netamt;
  // Kind P with a consignee: the five captions in place of the amounts.
  bool consignee_panel = false;
  std::string panel[5];
};
// Fills bill.header from the row (all columns, memo included), bill.oldbc, and
// the view. Leaves actmst on the party and invsetup on the sale type (eof when
// not found).
bill_view show_bill(table::session& s, runtime::context& ctx, sale_bill& bill,
                    const doc_tables& t = sale_docs);

// Reads the lines of the bill in bill.header into tmpbill (emptied first) by
// column name (rows of another series skipped), with id_iname from the item master and tmpicode =
// id_icode.
void read_lines(table::session& s, const sale_bill& bill, const doc_tables& t = sale_docs);

// The number Add proposes: one above the highest of the kind and series, or with
// `one_series` (printset.inv_ser not "N") one above the highest of every bill.
// billmst keeps its row.
long next_number(table::session& s, std::string_view kind, std::string_view series, bool one_series,
                 const doc_tables& t = sale_docs);
// The date Add proposes: today, capped at the year's last day.
base::date proposed_date(base::date today, base::date year_end);
// The removal time Add proposes, the clock's hours and minutes joined by a point
// ("14.05"), and that text as the number stored in rtime (14.05).
std::string clock_text(int hours, int minutes);
base::decimal rtime_of(std::string_view text);

// The refusal of Modify for the bill in bill.header, shown through `msg`: a
// cancelled bill, an e-invoiced one (but for ADMINISTRATOR), a date inside the
// first sale lock of `lock` (both ends included). False when refused.
bool modify_allowed(table::session& s, runtime::context& ctx, runtime::messages& msg,
                    const sale_bill& bill);
// The consignee columns and the memo `im_notpad` of the header record into
// bill.consignee (cnote kept).
void consignee_from_header(sale_bill& bill);

// Whether a book-closing journal (vou_sptag "AT") exists: a seek on vtsprno.
bool book_closed(table::session& s);

}  // namespace vemo::gst

#pragma once
// The provider operations of a sale bill over the tables: the upload of the
// bill's document, the cancels, the e-way bill through the IRN and the e-way
// print. Each stores what a success gives into the current `billmst` row in one
// replace, keeps the request body and the reply in the bill's folder under the
// reply file names, and gives the lines of a reply to list. A failure before a
// reply throws base::failure and stores nothing.
//
// With doc_kind::note they work on the note current in `srmst`: the generate
// reply is CDIRN.json, the IRN cancel's reason is "1", the e-way bill through
// the IRN has the note's body, the e-way files lie in the note's e-invoice
// folder, and the e-way get uses the e-invoice account (normal print only).
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/einvoice/document.h"
#include "edocs/einvoice/provider.h"
#include "platform/credentials.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

struct bill_call {
  table::session& s;
  const runtime::context& ctx;
  const provider& prov;
  doc_kind kind = doc_kind::bill;
};

struct upload_outcome {
  bool stored = false;     // an IRN went into the bill (a new one or the one issued before)
  bool irn_empty = false;  // the bill still has no IRN ("E-INVOICE IRN Empty")
  std::vector<std::string> listed;  // reply lines to show in the error list
};
// Sends the document file last written for the bill; `with_eway` reads the
// e-way bill number from the reply too.
upload_outcome upload_bill(bill_call& c, const api_account& a, bool with_eway);

struct cancel_outcome {
  bool cancelled = false;
  std::string mark;  // what the bill's column now holds
  std::vector<std::string> listed;
};
// `im_irn` becomes "Cancel Date: <date>"; the reply is listed in every case.
cancel_outcome cancel_bill_irn(bill_call& c, const api_account& a, const std::string& irn);
// The e-way box's leading digits are cancelled; `im_eway` becomes "<number>
// Cancel: <date>" cut to 35. Throws base::failure "E-way Not Generated.... Hence
// Can't Cancelled" when the box holds no number.
cancel_outcome cancel_bill_eway(bill_call& c, const api_account& a, const std::string& eway_box);

struct eway_outcome {
  bool stored = false;
  std::string ewb;
  std::vector<std::string> listed;
};
eway_outcome eway_through_irn(bill_call& c, const api_account& a, const eway_irn_input& in);

struct print_outcome {
  std::filesystem::path pdf;  // empty when the reply was not a PDF
  std::vector<std::string> listed;
};
// Gets the e-way bill with the e-way login of `setup2` and has it printed; a PDF
// reply is saved as Eway.pdf or Ewaydet.pdf in the bill's e-way folder.
print_outcome print_bill_eway(bill_call& c, const platform::credentials& cred,
                              const std::string& eway_box, bool detail);
// The same saved as `pdf` (the get sends `eway_box` whole, trimmed).
print_outcome print_eway_into(bill_call& c, const platform::credentials& cred,
                              const std::string& eway_box, bool detail,
                              const std::filesystem::path& pdf);
// A note's e-way bill, got with the e-invoice account `a`, printed normally
// into Eway.pdf of the note's folder.
print_outcome print_note_eway(bill_call& c, const api_account& a, const std::string& eway_box);

}  // namespace vemo::edocs

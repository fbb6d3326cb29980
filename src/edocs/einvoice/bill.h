#pragma once
// The e-invoice of the bill current in `billmst`: the form's opening values, the
// source of the document read from the tables, the stores of the form's fields
// and the writing of the document file.
//
// The tables are those the caller leaves open and positioned: `billmst` on the
// bill, `actmst`, `invsetup`, `printset` (opened when missing); the bill's stored
// lines of `billdata` are reloaded into the line cursor `tmpbill` (made when
// missing), so a bill shown without detail keeps its items. Texts are decoded by each table's code
// page; a text typed on the form that a table cannot hold is refused.
//
// The same calls with doc_kind::note work on the credit or debit note against a
// sale current in `srmst`: its lines are those of `tmpbill` as the note form left
// them, or, when the form hid them, the note's stored lines of `srdata`; its
// sale type is found in `invsetup` by `im_sltype`. Its folders carry no series.
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/einvoice/document.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

struct einv_opening {
  einv_fields fields;
  bool party_found = false;
  bool ship_party = false;  // the bill names a ship-to account (`im_supcd`)
  std::string amount;       // "AMT : 1180.00"
  base::date date;
};

// The form's fields when it opens on the current bill (or note: B2B, distance
// "0", no e-way tick, empty despatch and ship-to, the place of supply as the
// buyer state of a party without GSTIN).
einv_opening opening_fields(table::session& s, const runtime::context& ctx,
                            doc_kind kind = doc_kind::bill);

// The document's source: the bill, its stored lines, the company and `fields`.
einv_source bill_source(table::session& s, const runtime::context& ctx, const einv_fields& f);
einv_source note_source(table::session& s, const runtime::context& ctx, const einv_fields& f);

// What a JSON button's call gave: the stop message (empty when written), the
// notices on the way, and the document file written.
struct einv_written {
  std::string stop;
  std::vector<std::string> notices;
  std::filesystem::path file;
};

// Checks the fields, stores them into the bill (and the distance into the
// party's empty `am_km` when the bill has no ship-to account), writes the
// document file of the bill's folder and the work file EINVOICE.txt of the
// program folder with the same bytes. A failed check writes nothing. Throws
// base::failure for a document the schema cannot carry (nothing written then).
// A note stores nothing; its work file is cdnote.txt.
einv_written write_einvoice(table::session& s, const runtime::context& ctx, einv_fields& f,
                            doc_shape shape, bool ship_party, doc_kind kind = doc_kind::bill);

// The bill's folders (not created). A note keeps its e-way files in its
// e-invoice folder.
std::filesystem::path einvoice_folder(table::session& s, const runtime::context& ctx,
                                      doc_kind kind = doc_kind::bill);
std::filesystem::path eway_folder(table::session& s, const runtime::context& ctx,
                                  doc_kind kind = doc_kind::bill);

// Typed IRN, acknowledgement and e-way numbers written into the bill, trimmed
// (the save label writes all three, also empty; the field exits one each). A
// stored IRN is cleared or replaced only by ADMINISTRATOR: others get
// base::failure "E-INVOICE Generated Hence This Invoice Can't Edit" ("... This
// Note Can't Edit" on a note).
enum class typed { all, irn, ack, eway };
void save_typed(table::session& s, const runtime::context& ctx, typed which, const std::string& irn,
                const std::string& ack, const std::string& eway, doc_kind kind = doc_kind::bill);

// Columns of the current `billmst` row, written together through the document
// posting (refused while another user holds the row); a value wider than its
// column is refused (base::failure), never cut. `more` (dates, numbers) goes into
// the same write.
void store_bill(table::session& s, const std::vector<std::pair<std::string, std::string>>& cols,
                table::changes more = {});
// The same on the current row of the kind's table.
void store_doc(table::session& s, doc_kind kind,
               const std::vector<std::pair<std::string, std::string>>& cols,
               table::changes more = {});
// The same on the current row of `row` (any table of the session, under its name).
void store_row(table::session& s, table::area& row,
               const std::vector<std::pair<std::string, std::string>>& cols,
               table::changes more = {});
// The checked changes that store_row writes.
table::changes checked_row(const table::area& row,
                           const std::vector<std::pair<std::string, std::string>>& cols,
                           table::changes more = {});
// Changes of the current rows of several tables, checked by the caller, written
// in one posting: all of them or none.
void store_rows(table::session& s,
                const std::vector<std::pair<table::area*, table::changes>>& rows);
// The current row of the kind's table; throws base::failure when there is none.
table::area& doc_row(table::session& s, doc_kind kind);

// The bill's stored lines reloaded into the line cursor `tmpbill` (made when
// missing), on its first row.
table::area& reload_tmpbill(table::session& s);

// The trimmed UTF-8 text of a column of the current row (blank when missing).
std::string column_text(const table::area& a, std::string_view col);

}  // namespace vemo::edocs

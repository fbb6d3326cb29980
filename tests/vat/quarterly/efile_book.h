/*
 * Builds a macro-enabled workbook package in memory, as a map from entry name to content, and
 * writes it out as a zip through libzip. The sheet list is made of row strings from the small cell
 * helpers; efile_parts walks it once, storing the entries of each sheet while the content types,
 * the workbook and its relationships grow alongside and are stored after the loop. Entry names
 * come from a sheet's position and from a check box count running through the workbook, so
 * reordering either renames entries that tests look up, such as sheet5.xml or ctrlProp6.xml. Text
 * goes into the XML unescaped.
 */
#pragma once
// A small VAT-15 e-file template of our own, written entry by entry: the named
// sheets, their first detail rows (a style, a formula, a validation and a
// merged cell on VAT-23's), the totals rows below, form control check boxes
// (control properties and the legacy drawing's shapes), a protected sheet, a
// drawing anchored below the rows, a print area and a calculation chain.
#include <zip.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vemo::vat::quarterly::testing {

// Filled by position in efile_sheets, so a new field belongs at the end. A name in `ticked` has an
// effect only if `boxes` holds it too, because efile_parts goes through `boxes` and looks each
// name up in `ticked`.
struct tpl_sheet {
  std::string name;
  std::string cells;                      // the <row> elements
  std::vector<std::string> boxes;         // check box names
  std::vector<std::string> ticked;        // of them, ticked in the template
  // efile_parts puts drawing, legacyDrawing and controls after this text, so it may hold only
  // elements that the worksheet schema places before them.
  std::string after_data;                 // elements after sheetData (protection, merges, ...)
  // The index counts from 0, so the image starts on row 50, the row of the NOTE text. Any sheet
  // that sets this shares the one drawing1.xml entry.
  bool drawing = false;                   // an image anchored at row index 49
};

// The row number has to agree with the references inside `cells`, and callers list rows and cells
// in ascending order, as the format expects.
inline std::string tpl_row(int r, const std::string& cells) {
  return "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>";
}
// Style 0 writes no attribute, which a reader takes as the default cell format.
inline std::string tpl_num(const std::string& ref, const std::string& v, int style = 0) {
  return "<c r=\"" + ref + "\"" + (style ? " s=\"" + std::to_string(style) + "\"" : "") + "><v>" +
         v + "</v></c>";
}
// Inline text keeps the package free of a shared strings entry.
inline std::string tpl_text(const std::string& ref, const std::string& v) {
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + v + "</t></is></c>";
}
// The stored result is 0, so any other number seen by a reader was calculated there.
inline std::string tpl_formula(const std::string& ref, const std::string& f, int style = 0) {
  return "<c r=\"" + ref + "\"" + (style ? " s=\"" + std::to_string(style) + "\"" : "") + "><f>" +
         f + "</f><v>0</v></c>";
}
// An empty cell that carries style 1 alone; finding that style on a new row proves that the row
// was copied from this one.
inline std::string tpl_styled(const std::string& ref) { return "<c r=\"" + ref + "\" s=\"1\"/>"; }

// Kept as one constant because the filler test searches the saved sheet for exactly this text,
// attribute order included.
inline const char* tpl_protection =
    "<sheetProtection algorithmName=\"SHA-512\" hashValue=\"c2VjcmV0aGFzaA==\" "
    "saltValue=\"c2FsdA==\" spinCount=\"100000\" sheet=\"1\" objects=\"1\" scenarios=\"1\"/>";

// The order matters. VAT-23 is the fifth sheet, and the print area, the calculation chain and the
// tests rely on that; VAT-18 is the third and is the active one.
inline std::vector<tpl_sheet> efile_sheets() {
  // Styles a few columns of one row, in column order, to stand for the first detail line that
  // further rows are copied from.
  auto detail_row = [](int r) {
    std::string c;
    for (const char* col : {"F", "G", "H", "I", "N", "O"}) c += tpl_styled(col + std::to_string(r));
    return tpl_row(r, c);
  };
  std::vector<tpl_sheet> out;
  out.push_back({"INDEX SHEET", tpl_row(1, tpl_text("A1", "INDEX")), {"Check Box 841"}, {}, "", false});
  out.push_back({"CST-1", tpl_row(1, tpl_text("A1", "FORM CST-1")), {"Check Box 2746"}, {}, "", false});
  // The numbers in A10 to A12 are counters that the fill raises: two rows take A10 from 25 to 27
  // and A12 from 56 to 58. The total in row 29 sums down to row 28, one below the detail row, so
  // rows inserted after 27 fall inside its range.
  out.push_back({"VAT-18",
                 tpl_row(10, tpl_num("A10", "25")) + tpl_row(11, tpl_num("A11", "40")) +
                     tpl_row(12, tpl_num("A12", "56")) + detail_row(27) +
                     tpl_row(29, tpl_formula("Z29", "SUM(Z13:Z24)+SUM(Z27:Z28)")),
                 {"Check Box 3732"}, {}, tpl_protection, false});
  // Two detail blocks on one sheet, at rows 27 and 58. Rows added to the lower one push the marker
  // in row 60 down and leave the upper block alone, while rows added to the upper one would move
  // the lower.
  out.push_back({"VAT-19",
                 tpl_row(10, tpl_num("A10", "25")) + tpl_row(11, tpl_num("A11", "40")) +
                     tpl_row(12, tpl_num("A12", "57")) + detail_row(27) +
                     tpl_row(29, tpl_formula("V29", "SUM(V13:V24)+SUM(V27:V28)") +
                                     tpl_formula("Z29", "SUM(Z13:Z24)+SUM(Z27:Z28)")) +
                     detail_row(58) + tpl_row(60, tpl_text("G60", "END OF TRANSIT")),
                 {"Check Box 6415", "Check Box 3899"}, {}, tpl_protection, false});
  // Shared by VAT-23 and VAT-24. Q42 refers to its own row, so a copy has to shift it. The totals
  // reach row 43 and have to stretch, U44 does so with lower-case letters and also has a range
  // above the detail row that must stay, and the note in row 50 has to move.
  const std::string party_rows =
      tpl_row(11, tpl_num("A11", "40")) + tpl_row(12, tpl_num("A12", "56")) +
      tpl_row(42, tpl_styled("F42") + tpl_styled("G42") + tpl_styled("H42") +
                      tpl_styled("N42") + tpl_formula("Q42", "ROUND(N42*M42/100,0)", 1) +
                      tpl_styled("X42")) +
      tpl_row(44, tpl_formula("Q44", "SUM(Q42:Q43)") +
                      tpl_formula("U44", "SUM(u38:u39)+SUM(u42:u43)")) +
      tpl_row(50, tpl_text("G50", "NOTE"));
  // Protection, merges and validations stand in the order the worksheet schema asks for. Each
  // reacts differently to inserted rows: the merge on row 42 is repeated for every copy, the one
  // on row 50 moves, and the validation range on H42 grows.
  const std::string party_after =
      std::string(tpl_protection) +
      "<mergeCells count=\"2\"><mergeCell ref=\"X42:Y42\"/><mergeCell ref=\"G50:H50\"/></mergeCells>"
      "<dataValidations count=\"1\"><dataValidation type=\"textLength\" operator=\"lessThanOrEqual\" "
      "allowBlank=\"1\" sqref=\"H42\"><formula1>11</formula1></dataValidation></dataValidations>";
  out.push_back({"VAT-23", party_rows, {"Check Box 4006"}, {}, party_after, true});
  // The same rows as VAT-23, so a test can see that an insert on one sheet leaves its neighbour
  // alone.
  out.push_back({"VAT-24", party_rows, {"Check Box 2931"}, {}, party_after, false});
  // One box starts ticked and one clear, so a fill has to be able to change a box both ways.
  out.push_back({"worksheet 1", "", {"Check Box 654", "Check Box 656"}, {"Check Box 654"}, "", false});
  out.push_back({"worksheet 2", "", {}, {}, "", false});
  // The counter in A11 starts at 1, the detail row is 65 and the total in row 67 reaches one row
  // below it.
  out.push_back({"worksheet 3",
                 tpl_row(11, tpl_num("A11", "1")) + detail_row(65) +
                     tpl_row(67, tpl_formula("K67", "SUM(K65:K66)")),
                 {}, {}, tpl_protection, false});
  out.push_back({"worksheet 4", "", {}, {}, "", false});
  // Check Box 1012 starts ticked, so choosing 1011 also has to clear it.
  out.push_back({"worksheet 5", "",
                 {"Check Box 1011", "Check Box 1012", "Check Box 975", "Check Box 976",
                  "Check Box 989", "Check Box 990"},
                 {"Check Box 1012"}, "", false});
  out.push_back({"worksheet 6", "", {}, {}, "", false});
  // Nothing but a title: cells such as H63 do not exist yet and have to be created by whoever
  // writes them.
  out.push_back({"VAT-15", tpl_row(1, tpl_text("A1", "FORM VAT-15")), {}, {}, "", false});
  return out;
}

// The package's entries by name.
inline std::map<std::string, std::string> efile_parts() {
  const auto sheets = efile_sheets();
  // The map is sorted by name, so the zip gets its entries in the same order on each run.
  std::map<std::string, std::string> p;
  const std::string ns =
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  // Left without its closing tag: the loop adds one override per sheet and per check box, and the
  // tag comes when the entry is stored.
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"vml\" ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/>"
      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.ms-excel.sheet.macroEnabled.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
      "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
  // activeTab counts from 0, so 2 is VAT-18. The same sheet gets tabSelected in the loop, and the
  // two have to agree.
  std::string wb = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><workbook " + ns +
                   "><bookViews><workbookView activeTab=\"2\"/></bookViews><sheets>";
  std::string wbrels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Runs through the whole workbook instead of starting again on each sheet, which keeps control
  // entry names and shape ids unique. VAT-23's box is the sixth and becomes ctrlProp6.xml.
  int box = 0;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const tpl_sheet& s = sheets[i];
    // Counts from 1 and serves as sheet id, relationship id and file number, so the fifth sheet is
    // rId5 and sheet5.xml.
    const std::string n = std::to_string(i + 1);
    wb += "<sheet name=\"" + s.name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    wbrels += "<Relationship Id=\"rId" + n +
              "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet" + n + ".xml\"/>";
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::string controls, shapes;
    for (const std::string& name : s.boxes) {
      const std::string k = std::to_string(++box);
      // The first box gets 1025. The control element and the legacy shape both carry this number,
      // which ties the two together.
      const std::string shape = std::to_string(1024 + box);
      // The state is written twice, in the control properties and in the legacy shape; a change to
      // one has to be made in the other.
      const bool on = std::find(s.ticked.begin(), s.ticked.end(), name) != s.ticked.end();
      p["xl/ctrlProps/ctrlProp" + k + ".xml"] =
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<formControlPr xmlns=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\" "
          "objectType=\"CheckBox\"" + std::string(on ? " checked=\"Checked\"" : "") +
          " lockText=\"1\"/>";
      types += "<Override PartName=\"/xl/ctrlProps/ctrlProp" + k +
               ".xml\" ContentType=\"application/vnd.ms-excel.controlproperties+xml\"/>";
      // The letter in the id keeps control relationships apart from those of the drawing (D) and
      // the legacy drawing (V) in the same entry.
      rels += "<Relationship Id=\"rIdC" + k +
              "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/ctrlProp\" "
              "Target=\"../ctrlProps/ctrlProp" + k + ".xml\"/>";
      controls += "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
                  "<mc:Choice Requires=\"x14\"><control shapeId=\"" + shape + "\" r:id=\"rIdC" + k +
                  "\" name=\"" + name + "\"/></mc:Choice></mc:AlternateContent>";
      // The shape's id is the box name itself. The anchor uses the running number as its row, so
      // box 6 spans rows 6 to 7 and no two boxes overlap.
      shapes += "<v:shape id=\"" + name + "\" o:spid=\"_x0000_s" + shape +
                "\" type=\"#_x0000_t201\"><x:ClientData ObjectType=\"Checkbox\">"
                "<x:Anchor>1, 0, " + std::to_string(box) + ", 0, 3, 0, " + std::to_string(box + 1) +
                ", 0</x:Anchor>" + std::string(on ? "<x:Checked>1</x:Checked>" : "") +
                "</x:ClientData></v:shape>";
    }
    // Collects what follows sheetData. The appends below keep the schema's order: drawing,
    // legacyDrawing, controls.
    std::string tail = s.after_data;
    if (s.drawing) {
      rels += "<Relationship Id=\"rIdD1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing\" "
              "Target=\"../drawings/drawing1.xml\"/>";
      tail += "<drawing r:id=\"rIdD1\"/>";
      p["xl/drawings/drawing1.xml"] =
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
          "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><xdr:twoCellAnchor>"
          "<xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>49</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
          "<xdr:to><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>51</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>"
          "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"Seal\"/><xdr:cNvSpPr/></xdr:nvSpPr>"
          "<xdr:spPr><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:sp>"
          "<xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>";
    }
    // A sheet without boxes gets no legacy drawing, no controls and no relationship to either.
    if (!shapes.empty()) {
      rels += "<Relationship Id=\"rIdV1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing\" "
              "Target=\"../drawings/vmlDrawing" + n + ".vml\"/>";
      tail += "<legacyDrawing r:id=\"rIdV1\"/>";
      // Named after the sheet, not the box, since one entry holds the shapes of the whole sheet:
      // VAT-23's is vmlDrawing5.vml.
      p["xl/drawings/vmlDrawing" + n + ".vml"] =
          "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
          "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">" + shapes + "</xml>";
      tail += "<controls>" + controls + "</controls>";
    }
    rels += "</Relationships>";
    // A sheet with neither boxes nor drawing has no r:id to resolve, so the relationships are
    // dropped.
    if (!s.boxes.empty() || s.drawing) p["xl/worksheets/_rels/sheet" + n + ".xml.rels"] = rels;
    p["xl/worksheets/sheet" + n + ".xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet " + ns +
        "><sheetViews><sheetView " + std::string(i == 2 ? "tabSelected=\"1\" " : "") +
        "workbookViewId=\"0\"/></sheetViews><sheetData>" + s.cells + "</sheetData>" + tail +
        "</worksheet>";
  }
  // localSheetId counts from 0, so 4 is the fifth sheet, VAT-23. The area ends on row 50, the
  // note's row, and has to grow when rows are inserted above it.
  wb += "</sheets><definedNames><definedName name=\"_xlnm.Print_Area\" localSheetId=\"4\">"
        "'VAT-23'!$A$1:$Z$50</definedName></definedNames></workbook>";
  // Ids with letters cannot collide with the numbered ids of the sheets.
  wbrels += "<Relationship Id=\"rIdS\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
            "Target=\"styles.xml\"/><Relationship Id=\"rIdK\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
            "Target=\"calcChain.xml\"/></Relationships>";
  p["[Content_Types].xml"] = types + "</Types>";
  p["_rels/.rels"] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/></Relationships>";
  p["xl/workbook.xml"] = wb;
  p["xl/_rels/workbook.xml.rels"] = wbrels;
  // Two cell formats: index 0 is the default and index 1 the one that tpl_styled refers to.
  p["xl/styles.xml"] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
      "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"4\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
      "</styleSheet>";
  // Lists VAT-23's formula cells by address; the i of the first entry is the sheet id and holds
  // for those after it. Once rows move, these addresses no longer fit.
  p["xl/calcChain.xml"] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<c r=\"Q42\" i=\"5\"/><c r=\"Q44\"/><c r=\"U44\"/></calcChain>";
  return p;
}

// Writes the template to `file`.
inline void write_efile_template(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  int err = 0;
  zip_t* z = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  const auto parts = efile_parts();
  // libzip does not copy a buffer source and reads it when the archive is closed, so the bytes
  // have to outlive zip_close.
  std::vector<std::string> keep;
  // Without the reserve a growing vector would move its strings, and a short one, stored inside
  // the string object, would change address under a source already added.
  keep.reserve(parts.size());
  for (const auto& [name, data] : parts) {
    keep.push_back(data);
    // The last argument 0 leaves the buffer with us; libzip must not free it.
    zip_source_t* src = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
    zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
  }
  // The entries are read and the file is written here, not in the loop.
  zip_close(z);
}

}  // namespace vemo::vat::quarterly::testing

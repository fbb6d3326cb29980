// The dispatch details of a saved note: what Save stores, the IRN guard, the
// transporter and agent look-ups, and a column another user changed meanwhile.
#include "gst/notes/forms/gcrtpt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/names.h"
#include "gst/notes/header.h"
#include "gst/notes/note_books.h"
#include "support/harness.h"
#include "support/pick_keys.h"
#include "ui_gcrtpt.h"

namespace vemo::gst::notes {
namespace {

using QKC = QKeyCombination;
using strings = std::vector<std::string>;
using table::value;
using testing::note_books;

// One stored credit note, C5, is opened in the dispatch form, edited by keys and saved; each test
// then compares the stored columns as one line of text. Its supply place and destination start out
// different, DELHI and OLD, so that the copying done by Save can be seen.
class gcrtpt_test : public vemo::testing::harness {
 protected:
  gcrtpt_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user.user_name = "ADMINISTRATOR";
    b.note("C", 5, base::date(2024, 6, 10),
           {{"im_dspatch", "DELHI"},
            {"im_desti", "OLD"},
            {"im_irn", "IRN123"},
            {"im_irnack", "ACK1"},
            {"im_eway", "EW1"},
            {"im_tpt", "VRL"},
            {"im_refno", "R1"},
            {"im_agcode", "0001"}});
    // The leading blanks are deliberate: the typed name has none and must still match.
    b.area("tpt_mast").append({{"tpt_name", "  FAST ROADWAYS"}});
    b.area("tpt_mast").append({{"tpt_name", "VRL"}});
    b.area("agtmst").append({{"agt_code", "0001"}, {"agt_name", "RAM"}});
    b.area("agtmst").append({{"agt_code", "0002"}, {"agt_name", "SHYAM"}});
  }
  gcrtpt& open() {
    auto* f = new gcrtpt(prog, *b.s, find_note(*b.s, "C", 5));
    show(*f);
    return *f;
  }
  // Tab takes the cursor out of the box, which runs the box's check or look-up.
  static void leave(QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  // The columns in the order transporter, vehicle, supply place, destination, e-way number, IRN,
  // its acknowledgement, agent, reference. An empty column leaves two bars side by side.
  std::string stored() {
    return b
        .rows("srmst", {"im_tpt", "im_vehicle", "im_dspatch", "im_desti", "im_eway", "im_irn",
                        "im_irnack", "im_agcode", "im_refno"})
        .at(0);
  }
  note_books b{"vemo_gcrtpt"};
};

// Nothing is typed, yet the stored destination changes from OLD to DELHI, the supply place.
TEST_F(gcrtpt_test, unchanged_save_copies_supply_to_into_the_destination) {
  auto& f = open();
  EXPECT_EQ(f.windowTitle(), "Dispatch Information");
  EXPECT_EQ(f.ui().heading->text(), "Num C5 DT 10/06/2024");
  EXPECT_EQ(f.ui().agname->text(), "RAM");
  EXPECT_LE(f.sizeHint().width(), 1366);
  EXPECT_LE(f.sizeHint().height(), 728);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(stored(), "VRL||DELHI|DELHI|EW1|IRN123|ACK1|0001|R1");
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The administrator can clear the IRN and its acknowledgement; for CLERK both boxes are read-only
// and keep their values, while the e-way number can still be cleared. Typed text is stored in
// upper case, and the new supply place reaches the destination too.
TEST_F(gcrtpt_test, boxes_saved_by_user) {
  struct row {
    const char* user;
    std::function<void(gcrtpt&)> edit;
    const char* stored;
  };
  const std::vector<row> cases = {
      {"ADMINISTRATOR",
       [](gcrtpt& f) {
         for (QLineEdit* e : {f.ui().eway, f.ui().irn, f.ui().irnack}) e->clear();
       },
       "VRL||DELHI|DELHI||||0001|R1"},
      {"CLERK",
       [](gcrtpt& f) {
         EXPECT_TRUE(f.ui().irn->isReadOnly());
         EXPECT_TRUE(f.ui().irnack->isReadOnly());
         f.ui().eway->clear();
       },
       "VRL||DELHI|DELHI||IRN123|ACK1|0001|R1"},
      {"CLERK",
       [](gcrtpt& f) {
         leave(f.ui().vehicle, "dl1c 2345");
         leave(f.ui().dspatch, "agra");
       },
       "VRL|DL1C 2345|AGRA|AGRA|EW1|IRN123|ACK1|0001|R1"},
  };
  for (const row& c : cases) {
    // Each case starts from the same stored values, since the one before has saved over them. The
    // destination needs no reset because Save rewrites it.
    b.s->select("srmst").go(find_note(*b.s, "C", 5));
    b.s->select("srmst").replace({{"im_eway", value("EW1")},
                                  {"im_irn", value("IRN123")},
                                  {"im_irnack", value("ACK1")},
                                  {"im_vehicle", value("")},
                                  {"im_dspatch", value("DELHI")}});
    // Set before the form opens, as the boxes are already read-only when the edit runs.
    ctx.user.user_name = c.user;
    auto& f = open();
    c.edit(f);
    f.ui().save->click();
    EXPECT_EQ(stored(), c.stored) << c.user;
  }
}

TEST_F(gcrtpt_test, transporter_names) {
  auto& f = open();
  // Found after trimming: no question.
  leave(f.ui().tpt, "FAST ROADWAYS");
  EXPECT_TRUE(msg.log().empty());
  // Another case, not in the master, No: the name stays, upper case.
  msg.answer(runtime::choice::no);
  leave(f.ui().tpt, "new lines");
  EXPECT_EQ(msg.log().back().text, "This Transport Not In List Want To Add in Master");
  f.ui().save->click();
  EXPECT_EQ(stored().substr(0, 10), "NEW LINES|");
  // Still the two names of the fixture: the answer No adds nothing to the master.
  EXPECT_EQ(b.rows("tpt_mast", {"tpt_name"}).size(), 2u);
}

// "+" opens the transporters' list: Esc, the highlight moved, takes none (the
// "+" stays, nothing asked, the note as stored); Enter takes the highlighted one.
TEST_F(gcrtpt_test, esc_on_the_transport_list_takes_no_transporter) {
  auto& f = open();
  const std::string before = stored();
  // Arranged before the "+" is typed, because the list is modal and leave() does not return until
  // it closes.
  vemo::testing::down_then(Qt::Key_Escape);
  leave(f.ui().tpt, "+");
  EXPECT_EQ(f.ui().tpt->text(), "+");
  EXPECT_TRUE(msg.log().empty());
  EXPECT_EQ(stored(), before);
  vemo::testing::down_then(Qt::Key_Return);
  leave(f.ui().tpt, "+");
  EXPECT_EQ(f.ui().tpt->text(), "VRL");
}

// "SH" is no agent code, so it is searched as the start of a name. The stub chooses nothing
// itself: it notes the agent record the form had moved to, SHYAM, and that record's code 0002 is
// what the box then takes.
TEST_F(gcrtpt_test, agent_text_opens_the_list_at_the_nearest_name) {
  std::string from;
  prog.forms().add_routine(
      common::names::agtlst, [&](platform::program&, QWidget*, const common::search_args& a) {
        from = base::alltrim(b.s->select("agtmst").text("agt_name")) + "/" + a.start;
      });
  auto& f = open();
  leave(f.ui().agcode, "SH");
  EXPECT_EQ(from, "SHYAM/SH");
  EXPECT_EQ(f.ui().agcode->text(), "0002");
  EXPECT_EQ(f.ui().agname->text(), "SHYAM");
  f.ui().save->click();
  EXPECT_EQ(stored(), "VRL||DELHI|DELHI|EW1|IRN123|ACK1|0002|R1");
}

// The form is opened while the reference is still R1, and a second session then stores R2. Saving
// a new vehicle must not put the old R1 back.
TEST_F(gcrtpt_test, a_column_another_user_changed_meanwhile_is_kept) {
  auto& f = open();
  {
    table::session other(b.program.string());
    // Leads the second session to the same company and year folder, and so to the same srmst file.
    other.set_path("ABC\\2024\\");
    table::area& n = data::open(other, "srmst");
    n.go(find_note(other, "C", 5));
    n.replace("im_refno", value("R2"));
    // Brings the change into the file before the form saves.
    n.flush();
    other.close_all();
  }
  leave(f.ui().vehicle, "HR55");
  f.ui().save->click();
  EXPECT_EQ(stored(), "VRL|HR55|DELHI|DELHI|EW1|IRN123|ACK1|0001|R2");
}

}  // namespace
}  // namespace vemo::gst::notes

/*
 * Builds the eight tabs of the return form and ties them to record_ without copying it. Each grid
 * reads its cells through lambdas that refer to vectors inside record_ and, on the filtered pages,
 * to row lists in shown_, so it paints whatever those hold at that moment. The grids, total boxes,
 * summary labels and buttons are kept in members by page number, counted from 0 although the
 * captions count from 1. The clicks and the tab change are passed on to other methods of the form.
 * It must run before set_efile, which writes to the upload button made here.
 */
#include "vat/quarterly/forms/vat15.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/field_entry.h"
#include "vat/quarterly/annexures.h"
#include "vat/quarterly/forms/vat15_part.h"
#include "vat/returns/quarter.h"
#include "ui_vat15.h"

namespace vemo::vat::quarterly {

using namespace detail;

void vat15::build_pages() {
  pages_ = new platform::page_frame(this);
  ui_->pages_place->addWidget(pages_);
  const char* captions[] = {"&1.VAT-15",     "&2. Form CST-1", "&3. VAT-23",
                            "&4. VAT-24",    "&5. VAT-18",     "&6. VAT-19",
                            "&7. VAT-19(GOODS TRANSIT)", "&8. E-file"};
  // The grid gets a bare pointer while models_ keeps ownership, so a model must stay in models_ as
  // long as its grid uses it. Moving the unique_ptr into the vector does not move the model, so
  // the bound pointer stays good when models_ grows.
  auto add_grid = [&](int p, QLayout* into, std::unique_ptr<list_rows> m,
                      std::vector<platform::grid_column> cols) {
    auto* g = new platform::grid(pages_->page(p));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false);  // one cell takes focus: Tab leaves the grid
    g->verticalHeader()->hide();
    g->bind(m.get(), std::move(cols));
    into->addWidget(g);
    grids_[size_t(p)].push_back(g);
    models_.push_back(std::move(m));
    return g;
  };
  // Each entry makes one box, and an empty caption makes a box without a label. Boxes are appended
  // to totals_[p] in order of creation, so changing the order of calls or captions shifts the
  // index of later boxes.
  auto totals_row = [&](int p, QBoxLayout* into, std::vector<const char*> captions_of) {
    auto* row = new QHBoxLayout;
    for (const char* c : captions_of) {
      if (*c) row->addWidget(new QLabel(QString::fromUtf8(c), pages_->page(p)));
      QLineEdit* e = box(pages_->page(p));
      row->addWidget(e);
      totals_[size_t(p)].push_back(e);
    }
    row->addStretch();
    into->addLayout(row);
    return row;
  };
  // All tabs are added first, because everything below takes its parent widget from
  // pages_->page(p).
  for (int p = 0; p < 8; ++p) pages_->add_page(QString::fromUtf8(captions[p]));
  // The lambdas capture this reference by reference, which binds them to record_ itself and not to
  // a local, so they outlive this method. The same holds for ws, lines and shown below. record_
  // may be assigned new content, but it must stay the same object.
  const return_record& r = record_;

  // Page 1: the return and its worksheets.
  {
    auto* lay = new QHBoxLayout(pages_->page(0));
    auto* left = new QVBoxLayout;
    auto m = std::make_unique<list_rows>();
    m->count = [&r] { return int(r.form15.size()); };
    m->cell = [&r](int i, const QString& f) {
      const form_line& l = r.form15[size_t(i)];
      // A serial number of 0 shows as blank, and so does a zero amount below.
      if (f == "sr") return l.sr ? QString::number(l.sr) : QString();
      if (f == "detail") return q(l.detail);
      return amount(l.amt, true);
    };
    // Lines tagged HDR are headings; list_rows gives them a larger bold font and a pale
    // background.
    m->bold = [&r](int i) { return r.form15[size_t(i)].tag == "HDR"; };
    // Only this column can take focus. The name must match a field in the column list below: a
    // mismatch leaves the grid with no cell to focus. The cell lambda does not test for "vamt";
    // the amount is its last return, which also answers any unknown field.
    m->focus = "vamt";
    add_grid(0, left, std::move(m),
             {{"SN", "sr", false, 3}, {"VAT-15 Detail", "detail", false, 70}, {"Amount", "vamt", false, 14}});
    print_buttons_[0] = button(pages_->page(0), "&Print VAT-15", true);
    left->addWidget(print_buttons_[0]);
    lay->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    // The first turn builds the sale worksheet and the second the purchase worksheet, each grid
    // followed by its own totals.
    for (int w = 0; w < 2; ++w) {
      const std::vector<rate_line>& ws = w == 0 ? r.vat23ws : r.vat24ws;
      right->addWidget(new QLabel(w == 0 ? "Sale Worksheet" : "Purchase Worksheet", pages_->page(0)));
      auto wm = std::make_unique<list_rows>();
      wm->count = [&ws] { return int(ws.size()); };
      wm->cell = [&ws](int i, const QString& f) {
        const rate_line& l = ws[size_t(i)];
        if (f == "sr") return QString::number(l.sr);
        if (f == "tax") return amount(l.tax);
        if (f == "taxable") return amount(l.taxable);
        if (f == "vat") return amount(l.vat);
        return amount(l.schg);
      };
      wm->focus = "schg";
      add_grid(0, right, std::move(wm),
               {{"SN", "sr", false, 3},
                {"Tax%", "tax", false, 6},
                {w == 0 ? "Taxable Sale" : "Taxable Purchase", "taxable", false, 12},
                {"Vat", "vat", false, 10},
                {"Surcharge", "schg", false, 10}});
      // Four boxes per worksheet, of which only the last has a label. In totals_[0] the sale boxes
      // are therefore 0 to 3 and the purchase boxes 4 to 7.
      totals_row(0, right, {"", "", "", w == 0 ? "Total Output" : "Total Input"});
    }
    lay->addLayout(right, 2);
  }
  // Page 2: CST-1.
  {
    auto* lay = new QVBoxLayout(pages_->page(1));
    auto m = std::make_unique<list_rows>();
    m->count = [&r] { return int(r.formcst.size()); };
    m->cell = [&r](int i, const QString& f) {
      const form_line& l = r.formcst[size_t(i)];
      if (f == "sr") return l.sr ? QString::number(l.sr) : QString();
      if (f == "detail") return q(l.detail);
      return amount(l.amt, true);
    };
    m->bold = [&r](int i) { return r.formcst[size_t(i)].tag == "HDR"; };
    m->focus = "cstamt";
    add_grid(1, lay, std::move(m),
             {{"SN", "sr", false, 3},
              {"Sale Detail ( Form Cst-1)", "detail", false, 70},
              {"Amount", "cstamt", false, 14}});
    auto wm = std::make_unique<list_rows>();
    wm->count = [&r] { return int(r.cstws.size()); };
    // The field names are easily swapped: "cstsale" is the taxable amount, while "salecst" is the
    // tax and comes from the last return.
    wm->cell = [&r](int i, const QString& f) {
      const rate_line& l = r.cstws[size_t(i)];
      if (f == "srn") return QString::number(l.sr);
      if (f == "tax") return amount(l.tax);
      if (f == "cstsale") return amount(l.taxable);
      return amount(l.vat);
    };
    wm->focus = "salecst";
    add_grid(1, lay, std::move(wm),
             {{"SN", "srn", false, 3},
              {"Tax%", "tax", false, 6},
              {"Taxable Sale", "cstsale", false, 12},
              {"Cst Amount", "salecst", false, 12}});
    totals_row(1, lay, {"", ""});
    print_buttons_[1] = button(pages_->page(1), "&Print CST-1", true);
    lay->addWidget(print_buttons_[1]);
  }
  // Pages 3 and 4: the party annexures.
  for (int p : {2, 3}) {
    const std::vector<party_line>& lines = p == 2 ? r.vat23 : r.vat24;
    // Pages 2 to 5 use slots 0 to 3 of shown_. A slot lists indexes into the record's vector, in
    // the order to display: with shown = {4, 7} the grid has two rows, and row 1 shows lines[7].
    // An index left over from a longer vector would read past its end, so the slot has to be
    // renewed whenever the lines change.
    const std::vector<size_t>& shown = shown_[size_t(p - 2)];
    auto* lay = new QVBoxLayout(pages_->page(p));
    auto m = std::make_unique<list_rows>();
    m->count = [&shown] { return int(shown.size()); };
    m->cell = [&lines, &shown](int i, const QString& f) {
      const party_line& l = lines[shown[size_t(i)]];
      // The number is the line's own, not the grid row, so a filtered list can show gaps.
      if (f == "sr") return QString::number(l.sr);
      if (f == "catg") return q(l.catg);
      if (f == "vrn") return q(l.vrn);
      if (f == "pname") return q(l.pname);
      if (f == "ptown") return q(l.ptown);
      if (f == "trd_name") return q(l.trd_name);
      if (f == "com_name") return q(l.com_name);
      if (f == "taxrt") return amount(l.taxrt);
      if (f == "taxable") return amount(l.taxable);
      if (f == "vatamt") return amount(l.vatamt);
      if (f == "sch_amt") return amount(l.sch_amt);
      // "total" is not stored in the line; it is the tax plus the surcharge, worked out at each
      // paint.
      return amount(l.vatamt + l.sch_amt);
    };
    // Lines with ertax set are painted red, but only in the four amount columns named here.
    m->red = [&lines, &shown](int i) { return lines[shown[size_t(i)]].ertax; };
    m->red_fields = {"taxable", "vatamt", "sch_amt", "total"};
    m->focus = "total";
    add_grid(p, lay, std::move(m),
             {{"SN", "sr", false, 4},
              {"Nature", "catg", false, 18},
              {"TIN", "vrn", false, 11},
              {p == 2 ? "Customer Name" : "Supplier Name", "pname", false, 22},
              {"District", "ptown", false, 12},
              {"Trade", "trd_name", false, 12},
              {"Commodity", "com_name", false, 14},
              {"VAT%", "taxrt", false, 6},
              {"Taxable", "taxable", false, 11},
              {"Vat Amt.", "vatamt", false, 9},
              {"Schg.", "sch_amt", false, 8},
              {"Total Tax", "total", false, 9}});
    totals_row(p, lay, {"TOTAL", "", "", ""});
    auto* sums = new QGridLayout;
    // The labels run down the first column and then the second: 0 to 6 on the left, 7 to 12 on the
    // right. Label 9 lands in row 2, column 1.
    for (int i = 0; i < 13; ++i) {
      auto* l = new QLabel(pages_->page(p));
      l->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 8));
      sums->addWidget(l, i % 7, i / 7);
      summaries_[size_t(p)].push_back(l);
    }
    lay->addLayout(sums);
    auto* buttons = new QHBoxLayout;
    print_buttons_[size_t(p)] = button(pages_->page(p), p == 2 ? "&Print VAT-23" : "&Print VAT-24", true);
    buttons->addWidget(print_buttons_[size_t(p)]);
    party_buttons_[size_t(p - 2)] =
        button(pages_->page(p), p == 2 ? "VAT-23 Party Wise" : "VAT-24 Party Wise", true);
    // The page number is captured by value, since the loop variable is gone by the time of the
    // click.
    on_click(party_buttons_[size_t(p - 2)], [this, p] { party_wise(p); });
    buttons->addWidget(party_buttons_[size_t(p - 2)]);
    QPushButton* f = button(pages_->page(p), "Filter", true);
    on_click(f, [this, p] { filter(p); });
    buttons->addWidget(f);
    buttons->addStretch();
    lay->addLayout(buttons);
  }
  // Pages 5 to 7: the inter-state annexures.
  for (int p : {4, 5, 6}) {
    // All the arms are vectors of the same type, so the choice yields a reference to one of them
    // and copies nothing.
    const std::vector<state_line>& lines = p == 4 ? r.vat18 : p == 5 ? r.vat19 : r.vat19gds;
    auto* lay = new QVBoxLayout(pages_->page(p));
    auto m = std::make_unique<list_rows>();
    // The goods transit page has no filter and no slot in shown_; it lists all its lines in stored
    // order.
    if (p == 6) {
      m->count = [&lines] { return int(lines.size()); };
    } else {
      const std::vector<size_t>& shown = shown_[size_t(p - 2)];
      m->count = [&shown] { return int(shown.size()); };
    }
    m->cell = [this, &lines, p](int i, const QString& f) {
      // The same choice as for the row count: both must use shown_ or both must skip it, or rows
      // and lines would no longer match.
      const state_line& l = lines[p == 6 ? size_t(i) : shown_[size_t(p - 2)][size_t(i)]];
      if (f == "sr") return QString::number(l.sr);
      if (f == "catg") return q(l.catg);
      if (f == "vrn") return q(l.vrn);
      if (f == "pname") return q(l.pname);
      if (f == "state") return q(l.state);
      if (f == "invno") return q(l.invno);
      if (f == "doi") return day(l.doi);
      if (f == "dgoods") return q(l.dgoods);
      if (f == "vog") return amount(l.vog);
      if (f == "trans") return q(l.trans);
      if (f == "grno") return q(l.grno);
      if (f == "grdt") return day(l.grdt);
      return amount(l.enttax);
    };
    m->focus = "vog";
    // Customer or supplier, and the last column, depend on the page. The last column spells out
    // grid_column in both arms because a bare brace list cannot be an operand of ?:.
    add_grid(p, lay, std::move(m),
             {{"SN", "sr", false, 4},
              {"Nature", "catg", false, 18},
              {"TIN", "vrn", false, 11},
              {p == 4 ? "Customer Name" : "Supplier Name", "pname", false, 22},
              {"State", "state", false, 12},
              {"Inv.No.", "invno", false, 9},
              {"Inv.Date", "doi", false, 10},
              {"Commodity", "dgoods", false, 14},
              {"Amount", "vog", false, 11},
              {"Transport", "trans", false, 12},
              {"Gr.No.", "grno", false, 9},
              p == 4 ? platform::grid_column{"Gr.Date", "grdt", false, 10}
                     : platform::grid_column{"Entry Tax", "enttax", false, 9}});
    // The VAT-18 page has no entry tax column and gets one total box; the other two pages get two.
    if (p == 4) totals_row(p, lay, {"TOTAL"});
    else totals_row(p, lay, {"TOTAL", ""});
    if (p != 6) {
      auto* sums = new QGridLayout;
      // Six labels in two columns of three: label 4 lands in row 1, column 1.
      for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(pages_->page(p));
        l->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
        sums->addWidget(l, i % 3, i / 3);
        summaries_[size_t(p)].push_back(l);
      }
      lay->addLayout(sums);
    }
    auto* buttons = new QHBoxLayout;
    print_buttons_[size_t(p)] = button(pages_->page(p),
                                       p == 4   ? "&Print VAT-18"
                                       : p == 5 ? "&Print VAT-19"
                                                : "&Print VAT-19T",
                                       true);
    buttons->addWidget(print_buttons_[size_t(p)]);
    if (p != 6) {
      QPushButton* f = button(pages_->page(p), "Filter", true);
      on_click(f, [this, p] { filter(p); });
      buttons->addWidget(f);
    }
    buttons->addStretch();
    lay->addLayout(buttons);
  }
  // Page 8: the dealer's details.
  {
    QWidget* pg = pages_->page(7);
    auto* lay = new QGridLayout(pg);
    int row = 0;
    // Adds one row to the page. A field that is not editable also refuses focus, so Tab passes it
    // by. A max of 0 sets no length limit, and an empty caption leaves the label cell free, as for
    // the second and third address lines.
    auto add = [&](const char* caption, bool editable, int max = 0) {
      if (*caption) lay->addWidget(new QLabel(QString::fromUtf8(caption), pg), row, 0);
      auto* e = new QLineEdit(pg);
      e->setReadOnly(!editable);
      if (!editable) e->setFocusPolicy(Qt::NoFocus);
      if (max) e->setMaxLength(max);
      e->setMaximumWidth(420);
      lay->addWidget(e, row++, 1);
      return e;
    };
    dealer_.name = add("Dealer Name", false);
    dealer_.add1 = add("Address", false);
    dealer_.add2 = add("", false);
    dealer_.add3 = add("", false);
    dealer_.tin = add("T I N", false);
    dealer_.pin = add("City Pin Code", true, 7);
    dealer_.mobile = add("Mobile", true, 15);
    dealer_.email = add("Email", true, 60);
    dealer_.pan = add("PAN NO.", true, 10);
    dealer_.adhar = add("Adhar no.", true, 15);
    dealer_.password = add("  New Vat Efilling Password", true, 40);
    dealer_.password->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {dealer_.pan, dealer_.adhar}) platform::upper_as_typed(e);
    dealer_.period = new QLabel(pg);
    lay->addWidget(dealer_.period, row++, 0, 1, 2);
    auto* save = button(pg, "&Save Detail", true);
    // Save and the e-file button share a row, so the row number moves on only after the second
    // one.
    lay->addWidget(save, row, 0);
    efile_button_ = button(pg, "Make E-file (Excel File)", true);
    lay->addWidget(efile_button_, row++, 1);
    // Created disabled and with an unfinished caption; set_efile adds the site and decides whether
    // the button goes live.
    upload_button_ = button(pg, "Upload Vat xml file at ");
    lay->addWidget(upload_button_, row++, 1);
    on_click(efile_button_, [this] { make_efile(); });
    on_click(upload_button_, [this] { upload(); });
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(2, 1);
    on_click(save, [this] { save_detail(); });
    // The password has its own handler, which stores it and returns true, so it never holds the
    // user in the field.
    field(dealer_.password, {.valid = [this](Qt::Key) {
                               store_password();
                               return true;
                             }});
  }
  // Connected after the pages are built, because the buttons are made page by page above. The
  // dealer page, number 7, has no print button.
  for (int p = 0; p < 7; ++p) on_click(print_buttons_[size_t(p)], [this, p] { print(p); });
  // This comes last because a QTabWidget already emits currentChanged when its first tab is added,
  // and open_page would then meet pages without their grids.
  on(pages_, &QTabWidget::currentChanged, [this](int p) { open_page(p); });
}

}  // namespace vemo::vat::quarterly

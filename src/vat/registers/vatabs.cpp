/*
 * Prints an abstract of the VAT accounts by quarter, closed by one line that sets output tax
 * against input tax and deposits. write() goes through sales and then purchases, each in sections
 * for goods, tax and surcharge accounts, and after them the vat15 deposits. The closing figures
 * build up on the way: totout_ in the sales pass, totin_ from the section totals of the purchase
 * pass, the deposits as their lines are printed. summary() therefore has to come last.
 */
#include "vat/registers/vatabs.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "startup/accounting/status.h"
#include "vat/registers/report_parts.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

namespace {

using base::decimal;
using ledger::books::centre;
using parts::money;

// The figures of one account on one side: the quarters and the returns.
struct figures {
  // Legs on the side being reported land in the quarter of their date; legs on the opposite side
  // are summed in ret, without a quarter.
  std::array<decimal, 4> q{};
  decimal ret;
};

// What one read of an account's legs gives: its figures with and without the
// deposit and transfer legs, on the credit side (sales) and the debit side
// (purchases), and the output VAT of its counted legs.
struct account_figures {
  figures all[2], taxed[2];  // [0] credit side, [1] debit side
  decimal out;               // counted credits less counted debits, transfers left out
};

struct line {
  std::string name;
  figures f;
  decimal total() const { return f.q[0] + f.q[1] + f.q[2] + f.q[3]; }
  decimal net() const { return total() - f.ret; }
};

const char* const rule_text =
    "!-------------------------------------------------------------------------------------------"
    "------------------------------------------!";
const char* const heading_text =
    "! SR ! A/C HEAD                           !  1st QTR.  !  2nd QTR.  !   3rd QTR. !  4th QTR.  "
    "!    TOTAL   ! RETUNRED  !  NET TOTAL   !";
const char* const spacer_text =
    "!    !                                    !            !            !            !            "
    "!            !           !              !";

class abstract_writer {
 public:
  abstract_writer(table::session& s, const runtime::context& ctx, const abstract_request& q,
                  table::filesystem& fs)
      : ctx_(ctx),
        q_(q),
        c_(platform::codes_for(platform::printer_codes(), q.psf != 2)),
        vou_(ledger::open_table(s, "vou_trn", fs)),
        act_(ledger::open_table(s, "actmst", fs)),
        names_(act_),
        setup_(parts::read_setup(ledger::open_table(s, "vatsetup", fs))),
        vat15_(ledger::open_table_if_exists(s, "vat15", fs)) {}

  std::string write() {
    for (const char* type : {"Sale", "Purc"}) {
      const bool sale = std::string_view(type) == "Sale";
      const int side = sale ? 0 : 1;
      std::vector<line> accounts, taxes, surcharges;
      for (const parts::setup_row& r : setup_)
        if (r.type == type && !r.ac_code.empty())
          accounts.push_back(line{names_.name(r.ac_code), read(r.ac_code).all[side]});
      // Several setup rows can share one tax account, so the codes are made distinct; otherwise
      // its amounts would be printed, and added to totout_, more than once.
      for (const std::string& code : parts::distinct(setup_, type, &parts::setup_row::vat_code)) {
        taxes.push_back(line{names_.name(code), read(code).taxed[side]});
        if (sale) output_vat(code, &parts::setup_row::vat_code);
      }
      for (const std::string& code : parts::distinct(setup_, type, &parts::setup_row::sur_ac)) {
        surcharges.push_back(line{names_.name(code), read(code).taxed[side]});
        if (sale) output_vat(code, &parts::setup_row::sur_ac);
      }
      section(accounts);
      const decimal tax_net = section(taxes);
      const decimal sur_net = section(surcharges);
      if (!sale) totin_ = tax_net + sur_net;
    }
    section(deposits());
    summary();
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    return out_.bytes();
  }

 private:
  // The account's figures, its legs read on first use.
  const account_figures& read(const std::string& code) {
    auto it = read_.find(code);
    if (it != read_.end()) return it->second;
    account_figures a;
    for (const auto& g : parts::legs_in(vou_, code, q_.fdt, q_.tdt)) {
      if (g.closing) continue;
      const size_t k = static_cast<size_t>(parts::quarter_of(g.date) - 1);
      const bool counted = !startup::transfer_narration(g.desc);
      // Both sides are filled in one pass. Credits of 500.00 and 200.00 in the first quarter and a
      // debit of 100.00 in the second, none a transfer, give the credit side q[0] 700.00 and ret
      // 100.00, the debit side q[1] 100.00 and ret 700.00, and out 600.00.
      for (int side = 0; side < 2; ++side) {
        const bool to_quarter = g.debit == (side == 1);
        for (figures* f : {&a.all[side], counted ? &a.taxed[side] : nullptr}) {
          if (!f) continue;
          // abs is taken of the running sum after each leg, so a quarter's figure does not go
          // below zero.
          if (to_quarter)
            f->q[k] = base::abs(f->q[k] + g.amt);
          else
            f->ret += g.amt;
        }
      }
      if (counted) a.out += g.debit ? -g.amt : g.amt;
    }
    // Map nodes stay put, so references handed out earlier remain good when further accounts are
    // read.
    return read_.emplace(code, a).first->second;
  }

  // A tax or surcharge account of a taxable sale within the state, or of a sale
  // to consumers, adds its counted legs to the output VAT.
  void output_vat(const std::string& code, std::string parts::setup_row::*col) {
    for (const parts::setup_row& r : setup_)
      if (r.*col == code) {
        if (r.group_code == "STX" || r.group_code == "SCT") totout_ += read(code).out;
        // The first setup row carrying the code settles the matter, whatever its type; later rows
        // with another group are not looked at.
        return;
      }
  }

  std::vector<line> deposits() {
    std::vector<line> out;
    if (!vat15_) return out;
    table::area& v = *vat15_;
    v.set_order("");
    const int qcol = v.column("quarter");
    if (qcol < 0) return out;
    bool itc_found = false;
    // The reference points into `out`, and a later push_back can invalidate it, so it is used at
    // once and must not be kept across calls.
    auto line_named = [&](const char* name) -> line& {
      for (line& l : out)
        if (l.name == name) return l;
      out.push_back(line{name, {}});
      return out.back();
    };
    v.scan([&](table::area& r) {
      const table::value qv = r.get(size_t(qcol));
      int q = 0;
      // The column may hold text or a number. A number counts if it is whole and from 1 to 4: 3
      // gives quarter 3, while 2.5 and 5 leave q at 0 and the row is passed over.
      if (qv.type() != table::value::kind::number)
        q = quarter_number(qv.text());
      else if (const long long n = qv.number().to_ll();
               n >= 1 && n <= 4 && qv.number() == decimal(n))
        q = static_cast<int>(n);
      // The credit brought forward comes from the first first-quarter row met; later ones do not
      // change it.
      if (q == 1 && !itc_found) {
        itcbf_ = r.number("itc_bf");
        itc_found = true;
      }
      if (q == 0) return;
      decimal vat;
      for (int i = 1; i <= 6; ++i) vat += r.number("amount" + std::to_string(i));
      // Assigned, not added: of two rows for one quarter the later replaces the earlier.
      line_named("VAT DEP.").f.q[size_t(q - 1)] = vat;
      const decimal cst = r.number("chqrs") + r.number("chqrs1") + r.number("chqrs2");
      if (cst > decimal()) line_named("CST DEP.").f.q[size_t(q - 1)] = cst;
    });
    return out;
  }

  std::string row(const std::string& serial, const std::string& name,
                  const std::array<decimal, 4>& q, const decimal& total, const decimal& ret,
                  const decimal& net) const {
    std::string l = "!" + serial + " ! " + name + "!";
    for (const decimal& x : q) l += money(x, 12) + "!";
    return l + money(total, 12) + "!" + money(ret, 11) + "!" + money(net, 12) + "  !";
  }
  std::string total_row(const char* label) const {
    return row("   ", centre(label, 35), sum_.q, total_, sum_.ret, net_);
  }

  void heading() {
    out_.new_page();
    const auto& co = ctx_.company;
    out_.line(c_.nrl + c_.boldon + c_.doubon + centre(base::alltrim(co.org_name), 40) + c_.boldoff +
              c_.douboff);
    out_.line(centre(base::alltrim(co.org_add1) + " " + base::alltrim(co.org_add2), 80));
    out_.line(centre(base::alltrim(co.org_add3), 80));
    out_.line(ledger::books::right("PAGE # " + base::padl(std::to_string(out_.page()), 4), 80));
    out_.line(centre("VAT - ABSTRACT FOR YEAR " + base::alltrim(ctx_.year.org_fy), 80));
    out_.line(c_.comp_on);
    out_.line(rule_text);
    out_.line(heading_text);
    out_.line(rule_text);
    // Nine lines are written above; section() measures the room left on the page from this count.
    out_.set_lines(9);
  }

  // Prints the lines of a section in name order and returns its net total.
  decimal section(std::vector<line> lines) {
    for (line& l : lines)
      l.name = base::alltrim(l.name.substr(0, std::min<size_t>(l.name.size(), 35)));
    std::stable_sort(lines.begin(), lines.end(),
                     [](const line& a, const line& b) { return a.name < b.name; });
    // The totals restart with each section, while serial_ runs on through the whole report.
    sum_ = {};
    total_ = net_ = decimal();
    for (line& l : lines) {
      // A line whose quarters add up to zero is skipped together with its ret, so neither reaches
      // the section's net.
      if (l.total().is_zero()) continue;
      // The totals so far close the full page and open the next one, so this has to run before
      // sum_ takes in the current line.
      if (out_.above(60)) {
        out_.line(rule_text);
        out_.line(total_row("TOTAL Rs..... C/F..... "));
        out_.line(rule_text);
        heading();
        out_.line(total_row("TOTAL Rs.....B/F....."));
        out_.set_lines(11);
      } else if (out_.lines() == 0) {
        heading();
      }
      ++serial_;
      out_.line(row(base::padl(std::to_string(serial_), 3), base::padr(l.name, 35), l.f.q,
                    l.total(), l.f.ret, l.net()));
      out_.line(spacer_text);
      out_.count(2);
      for (size_t i = 0; i < 4; ++i) sum_.q[i] += l.f.q[i];
      total_ += l.total();
      sum_.ret += l.f.ret;
      net_ += l.net();
      // The deposits are picked up by name, so the names given in deposits() and the prefixes here
      // have to stay the same.
      if (l.name.rfind("VAT DEP.", 0) == 0) vat_dep_ = l.net();
      if (l.name.rfind("CST DEP.", 0) == 0) cst_dep_ = l.net();
    }
    if (sum_.q[0] + sum_.q[1] + sum_.q[2] + sum_.q[3] + sum_.ret + net_ > decimal()) {
      out_.line(rule_text);
      out_.line(total_row("TOTAL Rs....."));
      out_.line(rule_text);
      out_.count(3);
    }
    // A count of zero makes the next printed line of a section begin with a new heading, so a
    // section does not start near the foot of a page.
    if (out_.above(50)) out_.set_lines(0);
    return net_;
  }

  void summary() {
    if (!(totout_ + totin_ + cst_dep_ + vat_dep_ > decimal())) return;
    // Output tax 1,000.00, input tax 600.00 and credit brought forward 100.00 leave a total of
    // 300.00. A deposit of 250.00 gives net 50.00 and the caption "LESS TAX DEP."; 400.00 gives
    // -100.00 and "EXCESS ITC", which a net of zero also gets. CST deposits count in the test
    // above but not in this sum.
    const decimal total = totout_ - (totin_ + itcbf_);
    const decimal net = total - vat_dep_;
    const std::string ten(10, ' ');
    out_.line(ten +
              "OUTPUT  VAT          ITC B/F      INPUT  VAT          TOTAL       VAT DEP.      " +
              (net > decimal() ? "LESS TAX DEP." : "EXCESS ITC"));
    out_.line(ten + money(totout_, 12) + "  -(" + money(itcbf_, 12) + " +  " + money(totin_, 12) +
              ")  " + money(total, 12) + "    " + money(vat_dep_, 12) + "   " + money(net, 12));
  }

  const runtime::context& ctx_;
  const abstract_request& q_;
  platform::report_codes c_;
  table::area& vou_;
  table::area& act_;
  // Built from act_, and members are initialised in declaration order, so act_ must stay declared
  // ahead of it.
  parts::accounts names_;
  std::vector<parts::setup_row> setup_;
  // Null when there is no vat15 table; deposits() then returns no lines and itcbf_ keeps its
  // initial value.
  table::area* vat15_;
  std::map<std::string, account_figures> read_;
  figures sum_;
  decimal total_, net_;
  decimal totout_, totin_, vat_dep_, cst_dep_, itcbf_;
  int serial_ = 0;
  platform::text_report out_;
};

}  // namespace

std::string vatabs_text(table::session& s, const runtime::context& ctx, const abstract_request& q,
                        table::filesystem& fs) {
  return abstract_writer(s, ctx, q, fs).write();
}

std::string vatabs1(table::session& s, const runtime::context& ctx, const abstract_request& q,
                    table::filesystem& fs) {
  platform::text_report out;
  out.put(vatabs_text(s, ctx, q, fs));
  const auto file = platform::report_path("VATABS", ctx.company.org_prn);
  out.save(file);
  return file.string();
}

}  // namespace vemo::vat

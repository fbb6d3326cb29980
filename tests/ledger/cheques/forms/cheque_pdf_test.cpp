// A cheque laid out on its bank's layout (CHQSBI naming the standard leaf), written
// as a PDF and read back as text: payee, date, figures and both lines of words.
#include <array>
#include <cstdio>

#include "../../receipts/receipt_books.h"
#include "base/text.h"
#include "ledger/cheques/forms/cheques.h"
#include "ledger/cheques/prints.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"

namespace vemo::ledger::cheques {
namespace {

using namespace vemo::testing;

// The layouts come from the source tree for the life of one test; the destructor then sets an
// empty path, so the setting does not pass on to later tests in the process.
class cheque_pdf : public harness {
 protected:
  cheque_pdf() : harness("cheque_pdf") {
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  ~cheque_pdf() override { platform::set_installed_layouts({}); }
};

// Runs pdftotext and gathers its output in blocks of up to 4096 bytes. If the pipe cannot be
// opened the result is empty, and the searches in the test then fail.
std::string pdf_text(const std::string& path) {
  std::string out;
  if (FILE* p = ::popen(("pdftotext -layout '" + path + "' -").c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
  }
  return out;
}

TEST_F(cheque_pdf, payee_date_figures_and_words_read_back) {
  cheque c;
  c.pdesc = "RAM TRADERS";
  c.pdate = base::date(2024, 6, 5);
  c.pamt = decimal::parse("8777777.77");
  c.pacpay = "Y";
  bank_setup b;
  b.bcode = "SBI";
  b.bname = "STATE BANK OF INDIA";
  b.bk_acno = "30112233445";
  b.bk_auth = "R SHAH";
  const auto w = cheque_words(c.pamt);
  // The amount must be long enough to fill both lines: an empty rp2 would be found in any text and
  // prove nothing.
  ASSERT_TRUE(w && !w->rp2.empty());
  const std::string path = (dir / "cheque.pdf").string();
  platform::write_report_pdf(cheque_document(ses, c, b, "ALPHA TRADERS"), path);
  std::string text = pdf_text(path);
  for (const std::string& want : {std::string("RAM TRADERS"), std::string("**8777777.77/-"),
                                  w->rp1, w->rp2, std::string("A/C PAYEE ONLY"),
                                  std::string("30112233445"), std::string("R SHAH")})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // Keeps only the digits ahead of the payee's name, so the date matches however blanks or
  // separators split it: 5 June 2024 must give 05062024.
  std::string digits;
  for (char ch : text.substr(0, text.find("RAM TRADERS")))
    if (ch >= '0' && ch <= '9') digits.push_back(ch);
  EXPECT_NE(digits.find("05062024"), std::string::npos) << text;
}

}  // namespace
}  // namespace vemo::ledger::cheques

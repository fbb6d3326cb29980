/*
 * Turns the IRN of a bill or note row into a QR picture on disk. The two entry points share
 * picture(), which reads the row, gets the path from gst::qr_picture, encodes the IRN and hands
 * the modules to the caller's writer. They differ in whether the series goes into the file name.
 */
#include "edocs/einvoice/qr.h"

#include <qrencode.h>

#include <memory>

#include "base/failure.h"
#include "base/text.h"
#include "gst/print/print_data.h"

namespace vemo::edocs {

qr_code encode_qr(std::string_view text) {
  std::string data(text);
  // Version 0 lets libqrencode choose the smallest symbol that holds the data. The deleter frees
  // its result on the throwing path too.
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(data.size()),
                        reinterpret_cast<const unsigned char*>(data.data()), 0, QR_ECLEVEL_M),
      QRcode_free);
  if (!code) throw base::failure("The text is too long for a QR code");
  qr_code out;
  out.size = code->width;
  out.dark.resize(static_cast<size_t>(out.size) * out.size);
  // Only the lowest bit of a module byte tells dark from light; libqrencode keeps other flags in
  // the higher bits.
  for (size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (code->data[i] & 1) != 0;
  return out;
}

std::filesystem::path qr_folder(const runtime::context& ctx) {
  return gst::qr_picture(ctx, "", "", "").parent_path();
}

std::filesystem::path qr_file(const runtime::context& ctx, std::string_view kind,
                              std::string_view series, std::string_view number) {
  return gst::qr_picture(ctx, kind, series, number);
}

namespace {

std::string text_of(const table::value& v) {
  // Number columns lose their decimals, so 57 reads "57" in the file name.
  if (v.type() == table::value::kind::number) return v.number().str(0);
  if (v.type() == table::value::kind::text) return v.text();
  return {};
}

std::filesystem::path picture(const table::area& a, const runtime::context& ctx,
                              const qr_writer& write, bool series) {
  const std::string irn = base::alltrim(text_of(a.get("im_irn")));
  // Leaves before the folder is made, so a row without an IRN touches nothing on disk.
  if (irn.empty()) return {};
  const auto file =
      qr_file(ctx, text_of(a.get("im_vr")), series ? text_of(a.get("im_sr")) : std::string(),
              text_of(a.get("im_num")));
  std::filesystem::create_directories(file.parent_path());
  write(encode_qr(irn), file, qr_pixels);
  return file;
}

}  // namespace

std::filesystem::path myirn(const table::area& billmst, const runtime::context& ctx,
                            const qr_writer& write) {
  return picture(billmst, ctx, write, true);
}

std::filesystem::path myirn1(const table::area& srmst, const runtime::context& ctx,
                             const qr_writer& write) {
  return picture(srmst, ctx, write, false);
}

}  // namespace vemo::edocs

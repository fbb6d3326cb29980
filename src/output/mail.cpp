#include "output/mail.h"

#include <curl/curl.h>

#include <memory>

#include "base/text.h"

namespace vemo::output {

std::vector<std::string> split_list(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    std::string part = base::alltrim(list.substr(at, comma - at));
    if (!part.empty()) out.push_back(std::move(part));
    at = comma + 1;
  }
  return out;
}

namespace {

struct host_port {
  std::string host;
  int port = 465;
};

host_port parse_server(const std::string& server) {
  host_port hp;
  std::string s = base::alltrim(server);
  const size_t colon = s.rfind(':');
  if (colon != std::string::npos && s.find(':') == colon) {
    hp.host = s.substr(0, colon);
    hp.port = std::atoi(s.c_str() + colon + 1);
  } else {
    hp.host = s;
  }
  return hp;
}

bool loopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

// The address inside "Name <a@b>", or the text itself.
std::string address(const std::string& a) {
  const size_t lt = a.find('<'), gt = a.rfind('>');
  return lt != std::string::npos && gt != std::string::npos && gt > lt
             ? a.substr(lt + 1, gt - lt - 1)
             : a;
}

// A header value kept on one line: line breaks would start headers of their own.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string domain(const std::string& sender) {
  const size_t at = sender.rfind('@');
  return at == std::string::npos ? std::string()
                                 : base::upper(base::alltrim(sender.substr(at + 1)));
}

}  // namespace

mail_result send_mail(const std::string& server, const mail& m, const std::string& ca_file) {
  mail_result r;
  const host_port hp = parse_server(server);
  if (hp.host.empty()) {
    r.error = "No mail server is set for this sender";
    return r;
  }
  const auto to = split_list(m.to);
  if (to.empty()) {
    r.error = "No recipient";
    return r;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), curl_easy_cleanup);
  if (!c) {
    r.error = "The mail client cannot start";
    return r;
  }
  CURL* h = c.get();
  const bool plain = loopback(hp.host);
  const std::string url =
      std::string(plain ? "smtp://" : "smtps://") + hp.host + ":" + std::to_string(hp.port);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, plain ? "smtp,smtps" : "smtps");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(h, CURLOPT_USERNAME, m.from.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, m.password.c_str());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 120L);
  // Built by appending: GCC 12 at -O3 warns falsely on "<" + text.
  auto bracketed = [](const std::string& a) {
    std::string r(1, '<');
    r.append(a).push_back('>');
    return r;
  };
  const std::string from = bracketed(address(m.from));
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> rcpt(nullptr, curl_slist_free_all);
  for (const auto& t : to)
    rcpt.reset(curl_slist_append(rcpt.release(), bracketed(address(t)).c_str()));
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
  for (const std::string& line :
       {"From: " + one_line(m.from), "To: " + one_line(m.to), "Subject: " + one_line(m.subject)})
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(curl_mime_init(h), curl_mime_free);
  curl_mimepart* body = curl_mime_addpart(mime.get());
  curl_mime_data(body, m.text.c_str(), m.text.size());
  curl_mime_type(body, "text/plain; charset=utf-8");
  for (const auto& file : split_list(m.attachments)) {
    curl_mimepart* part = curl_mime_addpart(mime.get());
    if (curl_mime_filedata(part, file.c_str()) != CURLE_OK) {
      r.error = "The attachment " + file + " cannot be read";
      return r;
    }
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
  curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);

  char err[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, err);
  const CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) {
    r.error = err[0] ? err : curl_easy_strerror(rc);
    return r;
  }
  r.ok = true;
  return r;
}

mail_settings mail_settings::from(const platform::settings& ini) {
  mail_settings s;
  s.gmail = ini.text("mail/gmail", s.gmail);
  s.yahoo = ini.text("mail/yahoo", s.yahoo);
  s.rediff = ini.text("mail/rediff", s.rediff);
  s.fallback = ini.text("mail/default");
  s.ca_file = ini.text("mail/ca_file");
  s.sender = ini.text("mail/sender");
  s.password = ini.text("mail/password");
  return s;
}

std::string server_for(const std::string& sender, const mail_settings& s) {
  const std::string d = domain(sender);
  if (d == "GMAIL.COM" || d == "GOOGLEMAIL.COM") return s.gmail;
  for (const char* y : {"YAHOO.COM", "YAHOO.CO.IN", "YAHOO.IN", "YMAIL.COM", "ROCKETMAIL.COM"})
    if (d == y) return s.yahoo;
  if (d == "REDIFFMAIL.COM") return s.rediff;
  return s.fallback;
}

bool yahoomail(runtime::messages& msg, const mail_settings& s, const std::string& sender,
               const std::string& password, const std::string& to, const std::string& subject,
               const std::string& text, const std::string& attachments, int kind) {
  if (kind == 4 && split_list(to).empty()) return false;
  const mail m{sender, password, to, subject, text, attachments};
  const mail_result r = send_mail(server_for(sender, s), m, s.ca_file);
  if (kind == 4) return r.ok;
  if (!r.ok) {
    msg.box("Sorry... Some problem facing sending mail.. Try Next Time", "Vemo Plus Software",
            runtime::buttons::ok);
  } else if (kind == 2) {
    msg.box(
        "Your Suggestion very Precious for Us we shell be Consider your Suggestions Thanks "
        "with Regard (VEMO+ Sofwares) ",
        "Vemo+", runtime::buttons::ok);
  } else {
    msg.alert("Your mail send to " + to);
  }
  return r.ok;
}

}  // namespace vemo::output

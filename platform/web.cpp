/*
 * Fetches one web page through libcurl, which is opened with dlopen on the first fetch instead of
 * being linked, so a missing library becomes an error message in the page. ChargerCurl resolves
 * libcurl's entry points once. Télécharger then sets up an easy handle from the LimitesWeb limits
 * and streams the body through Recevoir into the returned PageWeb, up to octetsMax bytes. Raison
 * turns libcurl codes into the player's words, and Télécharger does the same for HTTP statuses. A
 * transfer cut at the cap still counts as a page; any other failure, or a status outside 2xx,
 * clears the content.
 */
#include "platform/web.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <memory>
#include <string_view>
#include <type_traits>

namespace orvane {
namespace {

// libcurl and the TLS and name libraries it brings weigh more than the rest of the program's
// libraries together, for a page fetched only when the player asks: it is loaded then.
struct Curl {
  // Each field holds an address from dlsym, typed by decltype from the libcurl header's own
  // declaration, so every call through it is checked against the real signature.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
};

// nullptr when the library or one of its functions is missing.
const Curl* ChargerCurl() {
  // The lambda runs only at the first call, and C++ makes that initialisation thread-safe. Later
  // fetches reuse its result, a nullptr included, so a failed load is not retried.
  static const Curl* chargée = [] () -> const Curl* {
    // RTLD_NOW resolves every symbol here, so a broken dependency fails at load and not in the
    // middle of a fetch. RTLD_LOCAL keeps curl's symbols out of the global namespace.
    void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    // Static, so the pointer the lambda returns stays valid after the lambda ends.
    static Curl c;
    // dlsym gives a void*; lier casts it to the field's own pointer type. remove_reference_t is
    // needed because f is a reference.
    auto lier = [lib](auto& f, const char* nom) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(::dlsym(lib, nom));
      return f != nullptr;
    };
    // The || chain stops at the first name that fails to bind, and the whole load then reports
    // nullptr.
    if (!lier(c.global_init, "curl_global_init") || !lier(c.easy_init, "curl_easy_init") ||
        !lier(c.easy_cleanup, "curl_easy_cleanup") || !lier(c.easy_setopt, "curl_easy_setopt") ||
        !lier(c.easy_perform, "curl_easy_perform") || !lier(c.easy_getinfo, "curl_easy_getinfo"))
      return nullptr;
    // libcurl wants its global init before any easy handle is made; it runs once here, inside the
    // one-time initialisation.
    c.global_init(CURL_GLOBAL_DEFAULT);
    return &c;
  }();
  return chargée;
}

// State shared with the write callback: where the bytes go, the cap, and whether the cap was hit.
struct Réception {
  std::string* contenu;
  std::size_t max;
  bool tronquée = false;
};

// The write callback. Example: max 1 048 576, content already 1 048 000, a chunk of 16 384
// arrives: place is 576, so 576 bytes are kept and tronquée is set. It returns 0, which libcurl
// treats as a write error and answers with CURLE_WRITE_ERROR. Because append never exceeds place,
// content size never passes max, and so the subtraction cannot wrap. A page of exactly max bytes
// is not marked cut unless another chunk follows.
std::size_t Recevoir(char* données, std::size_t taille, std::size_t n, void* utilisateur) {
  auto& r = *static_cast<Réception*>(utilisateur);
  // libcurl passes the byte count as size times count; size is 1 in practice.
  const std::size_t octets = taille * n;
  const std::size_t place = r.max - r.contenu->size();
  if (octets > place) {
    r.contenu->append(données, place);
    r.tronquée = true;
    return 0;  // stops the transfer: the rest would be dropped anyway
  }
  r.contenu->append(données, octets);
  return octets;
}

// The reason in the player's words: libcurl's own are English. A reply that is no web answer comes
// back as an unsupported protocol, as does an address that is no web address.
std::string Raison(CURLcode code, bool adresseWeb) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "le site n'a pas répondu à temps";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "le nom du site est inconnu ou la connexion absente";
    case CURLE_COULDNT_CONNECT: return "le site est injoignable";
    case CURLE_TOO_MANY_REDIRECTS: return "le site renvoie d'adresse en adresse";
    case CURLE_UNSUPPORTED_PROTOCOL:
      if (adresseWeb) return "le site a répondu de façon incompréhensible";
      [[fallthrough]];
    case CURLE_URL_MALFORMAT: return "l'adresse du site n'est pas valable";
    case CURLE_GOT_NOTHING: return "le site n'a rien répondu";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING: return "le site a répondu de façon incompréhensible";
    case CURLE_PARTIAL_FILE: return "la page est arrivée incomplète";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return "la connexion au site a été coupée";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED: return "la connexion sécurisée au site n'a pas pu s'établir";
    case CURLE_OUT_OF_MEMORY: return "la mémoire a manqué";
    // Codes not listed still show their number, so the player's report can be matched to a libcurl
    // code.
    default: return "le transfert a échoué (erreur " + std::to_string(static_cast<int>(code)) + ")";
  }
}

bool AdresseWeb(const std::string& adresse) {
  auto commence = [&](std::string_view préfixe) {
    if (adresse.size() < préfixe.size()) return false;
    for (std::size_t i = 0; i < préfixe.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(adresse[i])) != préfixe[i]) return false;
    return true;
  };
  return commence("http://") || commence("https://");
}

}  // namespace

ClientWebCurl::ClientWebCurl(LimitesWeb limites) : limites_(limites) {}

PageWeb ClientWebCurl::Télécharger(const std::string& adresse) {
  PageWeb page;
  const Curl* lib = ChargerCurl();
  if (!lib) {
    page.erreur = "la bibliothèque libcurl (libcurl.so.4) est absente de cet ordinateur";
    return page;
  }
  // The deleter is the dlsym-resolved cleanup, so the handle is freed on every return path below.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib->easy_init(), lib->easy_cleanup);
  if (!curl) {
    page.erreur = "le transfert n'a pas pu commencer";
    return page;
  }
  // r points into page.contenu, so the bytes land directly in the returned page. r lives until
  // easy_perform has returned.
  Réception r{&page.contenu, limites_.octetsMax};
  CURL* c = curl.get();
  lib->easy_setopt(c, CURLOPT_URL, adresse.c_str());
  // Both the first address and any redirect target are limited to http and https. Any other scheme
  // fails as an unsupported protocol, which Raison words using AdresseWeb.
  lib->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  // The LimitesWeb fields given to setopt are long, the type libcurl reads through its variadic
  // setopt for these options.
  lib->easy_setopt(c, CURLOPT_MAXREDIRS, limites_.redirectionsMax);
  lib->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limites_.connexionMs);
  lib->easy_setopt(c, CURLOPT_TIMEOUT_MS, limites_.totalMs);
  // Without signals, libcurl's timeouts do not rely on SIGALRM, which matters when it runs outside
  // the main thread.
  lib->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(c, CURLOPT_USERAGENT, "Orvane/1.00");
  lib->easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recevoir);
  lib->easy_setopt(c, CURLOPT_WRITEDATA, &r);
  const CURLcode code = lib->easy_perform(c);
  // Read even after a failure; statut stays 0 when no response came.
  lib->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &page.statut);
  page.tronquée = r.tronquée;
  // The only failure accepted is the write error that Recevoir itself raised at the cap, so a cut
  // page still goes on to the status check.
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && r.tronquée)) {
    page.erreur = Raison(code, AdresseWeb(adresse));
    page.contenu.clear();
    return page;
  }
  // Example: a 404 gets its own sentence, while a 503 gives "le site a répondu par l'erreur 503".
  if (page.statut < 200 || page.statut >= 300) {
    page.erreur = page.statut == 404 ? "la page est introuvable sur le site (erreur 404)"
                                     : "le site a répondu par l'erreur " + std::to_string(page.statut);
    page.contenu.clear();
    return page;
  }
  page.reçue = true;
  return page;
}

}  // namespace orvane

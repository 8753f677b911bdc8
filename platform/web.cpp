#include "platform/web.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace orvane {
namespace {

struct Réception {
  std::string* contenu;
  std::size_t max;
  bool tronquée = false;
};

std::size_t Recevoir(char* données, std::size_t taille, std::size_t n, void* utilisateur) {
  auto& r = *static_cast<Réception*>(utilisateur);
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

std::string Raison(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "le site n'a pas répondu à temps";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "le nom du site est inconnu ou la connexion absente";
    case CURLE_COULDNT_CONNECT: return "le site est injoignable";
    case CURLE_TOO_MANY_REDIRECTS: return "le site renvoie d'adresse en adresse";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return "l'adresse du site n'est pas valable";
    default: return std::string("erreur de transfert (") + curl_easy_strerror(code) + ")";
  }
}

}  // namespace

ClientWebCurl::ClientWebCurl(LimitesWeb limites) : limites_(limites) {
  // Not thread-safe itself: done once, before any fetch runs on another thread.
  static std::once_flag initialisé;
  std::call_once(initialisé, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

PageWeb ClientWebCurl::Télécharger(const std::string& adresse) {
  PageWeb page;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    page.erreur = "le transfert n'a pas pu commencer";
    return page;
  }
  Réception r{&page.contenu, limites_.octetsMax};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, limites_.redirectionsMax);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limites_.connexionMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limites_.totalMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Orvane/1.00");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recevoir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &page.statut);
  page.tronquée = r.tronquée;
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && r.tronquée)) {
    page.erreur = Raison(code);
    page.contenu.clear();
    return page;
  }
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

/*
 * Asks the X server, over Qt's XCB connection and RandR 1.2 or later, for the screen resources of
 * the first screen, then each connected output's mode ids, and turns each into width, height, the
 * given depth and a refresh rate. Any missing piece (no X11 connection, no extension, an old
 * version, a failed reply) returns what was gathered so far, which is empty before the output
 * loop. Replies are heap blocks the caller must release; Réponse frees each with std::free when it
 * leaves scope. Built without ORVANE_AVEC_RANDR the function returns an empty list.
 */
#include "toolkit/modes_x11.h"

#include <QGuiApplication>

#ifdef ORVANE_AVEC_RANDR
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#endif

namespace orvane::toolkit {

#ifdef ORVANE_AVEC_RANDR
namespace {

// Owns one XCB reply; a null reply (a failed request) is held as null and frees nothing.
template <class T>
using Réponse = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Réponse<T> Reçue(T* r) {
  return Réponse<T>(r, &std::free);
}

}  // namespace

std::vector<ModeAffichage> ModesX11(int bits) {
  std::vector<ModeAffichage> modes;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return modes;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
  if (!ext || !ext->present) return modes;
  // Asks for 1.2, the version that has outputs and per-output mode lists; a version 1.0 or 1.1
  // server is refused on the next line, any major above 1 is accepted.
  auto version = Reçue(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 2), nullptr));
  if (!version || (version->major_version == 1 && version->minor_version < 2)) return modes;
  const xcb_screen_t* écran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!écran) return modes;
  auto ressources = Reçue(
      xcb_randr_get_screen_resources_reply(c, xcb_randr_get_screen_resources(c, écran->root), nullptr));
  if (!ressources) return modes;

  const xcb_randr_mode_info_t* infos = xcb_randr_get_screen_resources_modes(ressources.get());
  const int nbInfos = xcb_randr_get_screen_resources_modes_length(ressources.get());
  // Finds a mode id in the screen's table. Refresh is dot clock over total pixels per frame,
  // rounded: 148500000 / (2200 × 1125) = 60. A zero total gives 0. An id missing from the table
  // adds nothing; an id listed by two outputs is added twice.
  auto ajouter = [&](xcb_randr_mode_t id) {
    for (int i = 0; i < nbInfos; ++i) {
      const xcb_randr_mode_info_t& m = infos[i];
      if (m.id != id) continue;
      const double points = double(m.htotal) * m.vtotal;
      const int fréquence = points > 0 ? static_cast<int>(std::lround(m.dot_clock / points)) : 0;
      modes.push_back({m.width, m.height, bits, fréquence});
      return;
    }
  };
  const xcb_randr_output_t* sorties = xcb_randr_get_screen_resources_outputs(ressources.get());
  const int nbSorties = xcb_randr_get_screen_resources_outputs_length(ressources.get());
  for (int s = 0; s < nbSorties; ++s) {
    auto sortie = Reçue(xcb_randr_get_output_info_reply(
        c, xcb_randr_get_output_info(c, sorties[s], ressources->config_timestamp), nullptr));
    if (!sortie || sortie->connection != XCB_RANDR_CONNECTION_CONNECTED) continue;
    const xcb_randr_mode_t* ids = xcb_randr_get_output_info_modes(sortie.get());
    const int nbIds = xcb_randr_get_output_info_modes_length(sortie.get());
    for (int k = 0; k < nbIds; ++k) ajouter(ids[k]);
  }
  return modes;
}
#else
std::vector<ModeAffichage> ModesX11(int) { return {}; }
#endif

}  // namespace orvane::toolkit

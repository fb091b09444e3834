#include "render.h"

#include <exception>

#include "flow/driver.h"
#include "flow/state.h"
#include "no_input_frontend.h"
#include "screen/png.h"
#include "screen/screen.h"

namespace app {

int RunRender(const RenderRequest& request, std::string& error) {
  if (request.output.empty()) {
    error = "--render: chemin du fichier PNG manquant";
    return 2;
  }
  if (request.scale < kMinRenderScale || request.scale > kMaxRenderScale) {
    error = "--scale: valeur entre 1 et 8 attendue";
    return 2;
  }

  NoInputFrontend frontend;
  screen::ScreenFacility screen(frontend);
  flow::ProgramState state;
  state.site.latitude = request.latitude;
  state.site.longitude = request.longitude;
  state.epoch.year = request.year;
  state.epoch.month = request.month;
  state.epoch.day = request.day;
  state.epoch.hours = request.hours;
  state.options.constellationNumber = request.constellation;
  state.options.figureLines = request.lines ? 1.0f : 0.0f;
  try {
    screen.OpenScreen();
    screen.SetColor(15);
    flow::SettleTime(state);
    flow::BuildChart(screen, state);
  } catch (const screen::ProgramEnded&) {
    error = "le dessin de la carte a attendu une saisie";
    return 1;
  } catch (const std::exception& e) {
    error = std::string("le dessin de la carte a échoué: ") + e.what();
    return 1;
  }
  if (!screen::WritePng(screen.raster(), request.output, request.scale, &error)) return 1;
  return 0;
}

}  // namespace app

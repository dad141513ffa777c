// The one application object, in static storage.
#include "app/GlyndoraApp.h"

CGlyndoraApp theApp;

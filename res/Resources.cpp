/*
 * Gathers the six resource tables into one set, built on the first call and shared by later ones.
 */
#include "res/Resources.h"

#include "res/ResourceTables.h"

const ResourceSet& GetGlyndoraResources() {
  // The order of the accessors must match the order of the members of ResourceSet.
  static const ResourceSet kSet = {
      GlyndoraStringTable(), GlyndoraMenus(),           GlyndoraAccelerators(),
      GlyndoraToolbars(),    GlyndoraDialogTemplates(), GlyndoraImages(),
  };
  return kSet;
}

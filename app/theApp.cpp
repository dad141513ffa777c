// The one application object, in static storage.

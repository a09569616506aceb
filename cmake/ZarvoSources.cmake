# Every project source, compiled once into the shared-code library. The
# standalone's signal watcher and no-device banner live there too, so the
# tests reach them; only the Standalone target ever creates them.
file(GLOB_RECURSE ZARVO_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/processor/*.cpp"
    "${CMAKE_SOURCE_DIR}/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/standalone/*.cpp")
list(FILTER ZARVO_SOURCES EXCLUDE REGEX "/standalone/app/")

# The standalone app's own application and window: they include JUCE's
# standalone wrapper, so they compile into the Standalone target alone.
file(GLOB ZARVO_STANDALONE_APP_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/standalone/app/*.cpp")

# Every project source, compiled once into the shared-code library.
file(GLOB_RECURSE ZARVO_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/processor/*.cpp"
    "${CMAKE_SOURCE_DIR}/editor/*.cpp")

# The plug-in: one shared-code library (target Zarvo) that holds every project
# source and the JUCE modules, wrapped as Standalone, VST3 and LV2.
# Tests, the benchmark and the tools link the same library through zarvo_core.

set(ZARVO_LV2_URI "https://qx-the-zarvo.invalid/lv2/zarvo")
# The maker, as the LV2 manifest (doap:maintainer) and the VST3 factory show it.
set(ZARVO_HOMEPAGE "https://qx-the-zarvo.invalid/")
# JUCE's LV2 wrapper writes this between angle brackets as foaf:mbox, which takes a mailto: IRI.
set(ZARVO_EMAIL "mailto:info@qx-the-zarvo.invalid")

juce_add_plugin(Zarvo
    PRODUCT_NAME "QX-The Zarvo"
    COMPANY_NAME "QX"
    COMPANY_WEBSITE "${ZARVO_HOMEPAGE}"
    COMPANY_EMAIL "${ZARVO_EMAIL}"
    DESCRIPTION "Sampling drum machine: 16 pads, step sequencer, break slicer"
    BUNDLE_ID "audio.qx.thezarvo"
    PLUGIN_MANUFACTURER_CODE Qxau
    PLUGIN_CODE Zrvo
    FORMATS Standalone VST3 LV2
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Instrument Drum Sampler
    LV2URI "${ZARVO_LV2_URI}")

target_sources(Zarvo PRIVATE ${ZARVO_SOURCES})
target_include_directories(Zarvo PUBLIC "${CMAKE_SOURCE_DIR}")

target_compile_definitions(Zarvo
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_ALSA=1
        JUCE_JACK=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        # The offline host pumps the message loop for posted calls and timers.
        JUCE_MODAL_LOOPS_PERMITTED=1
        # Debian's JUCE 7.0.5 ignores the LV2URI argument and would use the
        # product name, which is no URI; hosts then refuse the bundle.
        JucePlugin_LV2URI="${ZARVO_LV2_URI}")

target_link_libraries(Zarvo
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_dsp
        PkgConfig::ZARVO_SYSTEM_LIBS
    PUBLIC
        juce::juce_recommended_config_flags)

# Warnings: the JUCE recommended set, on the project's own sources only.
get_target_property(ZARVO_WARNING_FLAGS juce::juce_recommended_warning_flags INTERFACE_COMPILE_OPTIONS)
if(ZARVO_WERROR)
    list(APPEND ZARVO_WARNING_FLAGS -Werror)
endif()
set(ZARVO_WARNING_FLAGS "${ZARVO_WARNING_FLAGS}" CACHE INTERNAL "")
set_source_files_properties(${ZARVO_SOURCES} PROPERTIES COMPILE_OPTIONS "${ZARVO_WARNING_FLAGS}")
# The wide sample reads: AVX2 without fused multiply-adds, so they round as the SSE ones do.
set_property(SOURCE "${CMAKE_SOURCE_DIR}/processor/engine/VoiceRenderAvx2.cpp" APPEND PROPERTY COMPILE_OPTIONS
    -mavx2 -ffp-contract=off)
# The 808's saturation with fused multiply-adds: its run checks every float against its own error.
set_property(SOURCE "${CMAKE_SOURCE_DIR}/processor/engine/SynthShapeFma.cpp" APPEND PROPERTY COMPILE_OPTIONS
    -mavx2 -mfma -ffp-contract=fast)

# The standalone runs the app in standalone/app/ instead of JUCE's default one.
target_sources(Zarvo_Standalone PRIVATE ${ZARVO_STANDALONE_APP_SOURCES})
target_compile_definitions(Zarvo_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
set_source_files_properties(${ZARVO_STANDALONE_APP_SOURCES} PROPERTIES COMPILE_OPTIONS "${ZARVO_WARNING_FLAGS}")

# Consumers of the library get its include paths and definitions, not the
# JUCE module sources a second time.
add_library(zarvo_core INTERFACE)
target_link_libraries(zarvo_core INTERFACE Zarvo)
target_include_directories(zarvo_core INTERFACE $<TARGET_PROPERTY:Zarvo,INCLUDE_DIRECTORIES>)
target_compile_definitions(zarvo_core INTERFACE $<TARGET_PROPERTY:Zarvo,COMPILE_DEFINITIONS>)
target_compile_options(zarvo_core INTERFACE $<TARGET_PROPERTY:Zarvo,COMPILE_OPTIONS>)

# JUCE's own FLAC reader shifts negative values left; keep the sanitizer
# strict everywhere else.
if(ZARVO_SANITIZE)
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_formats/juce_audio_formats.cpp"
        TARGET_DIRECTORY Zarvo PROPERTIES COMPILE_OPTIONS "-fno-sanitize=shift-base")
endif()

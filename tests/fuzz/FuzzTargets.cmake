# Fuzz targets of the layers above the registry; each is added only when its layer is built.
if(TARGET compat_linguistic)
  tavrin_fuzzer(UserDictionary LINKS compat_linguistic)
  tavrin_fuzzer(ThesaurusIndex LINKS compat_linguistic)
endif()

# Readers of the core and the platform services. They read the tests' sample objects
# (headers of the test folders, which need GoogleTest's headers only).
function(tavrin_fuzzer_with_samples name)
  tavrin_fuzzer(${name} ${ARGN})
  find_package(GTest REQUIRED)
  foreach(program fuzz_${name} seed_${name})
    target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests/core")
    target_link_libraries(${program} PRIVATE GTest::gtest)
  endforeach()
endfunction()
# Readers of the AV model that also use the model tests' document and the text tests' doubles.
function(tavrin_fuzzer_with_model_samples name)
  tavrin_fuzzer_with_samples(${name} ${ARGN})
  foreach(program fuzz_${name} seed_${name})
    target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests/av/model" "${PROJECT_SOURCE_DIR}/tests/text")
  endforeach()
endfunction()
if(TARGET core)
  tavrin_fuzzer_with_samples(BinaryStream LINKS core)
  tavrin_fuzzer_with_samples(XmlStream LINKS core)
  tavrin_fuzzer_with_samples(ClipboardImage LINKS core Qt6::Gui)
  tavrin_fuzzer(TextStream LINKS core)
endif()
if(TARGET text)
  tavrin_fuzzer_with_samples(StoredPreferences LINKS text)
endif()
if(TARGET platform_windows)
  tavrin_fuzzer(StringList LINKS platform_windows)
  tavrin_fuzzer(WindowPlacement LINKS platform_windows)
endif()
if(TARGET av_model)
  tavrin_fuzzer(AVModel LINKS av_model)
endif()
if(TARGET textengine)
  # The engine's keyed format; seeds are written by the engine itself over the tests' stand-in editing core.
  tavrin_fuzzer(KeyedDocument LINKS textengine Qt6::Gui)
  foreach(program fuzz_KeyedDocument seed_KeyedDocument)
    target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests/textengine")
  endforeach()
endif()
if(TARGET core)
  # The page-format and window-state records of the platform document.
  tavrin_fuzzer(PlatformStates LINKS core)
endif()
if(TARGET textengine)
  # Line building and printing over any text a document holds.
  tavrin_fuzzer(TextLayout LINKS textengine Qt6::Gui)
endif()
if(TARGET av_model)
  # The RTF reader; seeded with the RTF export.
  tavrin_fuzzer(RTFReader LINKS av_model)
  # The RTF import over the reader, into the model tests' document on the core tests' in-memory disk.
  tavrin_fuzzer_with_model_samples(RTFImport LINKS av_model)
endif()
if(TARGET av_model)
  # The XML document format, read over a new document and opened through the opener registry; seeded with saved documents.
  tavrin_fuzzer_with_model_samples(AVDocument LINKS av_model)
endif()
if(TARGET av_model)
  # The File Converter interchange file and the plain-text import; seeded by the File Converter export and sample texts.
  tavrin_fuzzer(FileConverter LINKS av_model)
  tavrin_fuzzer(TextImport LINKS av_model)
  # The binary documents of releases 1.0 and 1.1; seeded by the tests' writer of the older data stream.
  tavrin_fuzzer_with_model_samples(OldDocument LINKS av_model)
endif()
if(TARGET av_layout)
  # The container-specification mediator over stored page layouts; seeded with the built-in formats.
  tavrin_fuzzer(SpecMediator LINKS av_layout)
endif()
if(TARGET app_windows)
  # The stored toolbar layout ("TooL") with the docking layout's bar records, and the stored shortcut table ("Shct").
  tavrin_fuzzer(StoredToolbars LINKS app_windows)
  tavrin_fuzzer(StoredShortcuts LINKS app_windows)
endif()
if(TARGET text)
  # The styled text's readers: stored texts, clipboard scraps and embed references; seeded by the text's own writers.
  tavrin_fuzzer(StyledText LINKS text Qt6::Gui)
endif()
if(TARGET textengine)
  # The editing core, selection and scrolling under any sequence of edits, keys, clicks and scrolls.
  tavrin_fuzzer(Editing LINKS textengine Qt6::Gui)
endif()
if(TARGET av_editing AND TARGET platform_windows)
  # The AV editor's settings as read from the preference store's file; seeded by their own setters.
  tavrin_fuzzer(AVAppPrefs LINKS av_editing platform_windows)
endif()
if(TARGET text)
  # The spelling data kept with texts and documents, and the edits its ranges follow; seeded by its own writer.
  tavrin_fuzzer(SpellCheckDocData LINKS text)
endif()
if(TARGET text)
  # Loading a data item's text and style runs into a text facet and reading them back; seeded by its own encoder.
  tavrin_fuzzer(StyleRunLoading LINKS text Qt6::Gui)
endif()
if(TARGET av_editing)
  # Pasting from the clipboard: a scrap image under the private format, or another program's text.
  tavrin_fuzzer(ScrapClipboard LINKS av_editing Qt6::Gui)
endif()
if(TARGET av_editing AND TARGET platform_windows)
  # A document file as a writer uses it: opened, laid out in an editing window, printed to PDF, shown in each
  # layout; seeded with scripts the program writes in each layout. The pass is the layout tests' own.
  tavrin_fuzzer_with_model_samples(WriterPass LINKS av_editing platform_windows)
  foreach(program fuzz_WriterPass seed_WriterPass)
    target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests/av/layout")
  endforeach()
endif()

# The requests a second start of the program sends the running one.
if(TARGET compat_mfc)
  tavrin_fuzzer(ShellOpenRequest LINKS compat_mfc)
endif()

# Fuzz targets of the layers above the registry; each is added only when its layer is built.
if(TARGET av_model)
  tavrin_fuzzer(AVModel LINKS av_model)
endif()
if(TARGET textengine)
  # The engine's keyed format; seeds are written by the engine itself over the tests' stand-in editing core.
  tavrin_fuzzer(KeyedDocument LINKS textengine)
  foreach(program fuzz_KeyedDocument seed_KeyedDocument)
    target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests/textengine")
  endforeach()
endif()

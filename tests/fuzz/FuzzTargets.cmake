# Fuzz targets of the layers above the registry; each is added only when its layer is built.
if(TARGET av_model)
  tavrin_fuzzer(AVModel LINKS av_model)
endif()

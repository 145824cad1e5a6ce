# muparser for a cross build, compiled from Debian's muparser source package (tools/muparser-source.sh
# unpacks it; LUM_MUPARSER_SOURCE, or the environment variable of that name, names the folder) as a
# static library, before the project's warning options are set: the same muparser::muparser the
# native build finds in libmuparser-dev.
set(LUM_MUPARSER_SOURCE "$ENV{LUM_MUPARSER_SOURCE}" CACHE PATH
    "Debian's muparser source for a cross build (tools/muparser-source.sh unpacks it)")
if(NOT EXISTS "${LUM_MUPARSER_SOURCE}/include/muParser.h")
    message(FATAL_ERROR "LUM_MUPARSER_SOURCE ('${LUM_MUPARSER_SOURCE}') names no muparser source: "
        "set it to one (tools/muparser-source.sh unpacks Debian's)")
endif()
file(GLOB muparser_sources ${LUM_MUPARSER_SOURCE}/src/*.cpp)
add_library(muparser STATIC ${muparser_sources})
target_include_directories(muparser SYSTEM PUBLIC ${LUM_MUPARSER_SOURCE}/include)
target_compile_definitions(muparser PUBLIC MUPARSER_STATIC)
add_library(muparser::muparser ALIAS muparser)

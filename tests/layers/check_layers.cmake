# Fails when a source file includes a header of a layer above its own. Layers, lowest first:
# vLib, dataset, framework, reportctrl, views, app; tools may use vLib and dataset; tests, bench
# and fuzz may use every layer. Run with -D SOURCE_DIR=<project root>.
set(layers vLib dataset framework reportctrl views app)
set(highest_tools 1)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/vLib/*.cpp ${SOURCE_DIR}/vLib/*.h
     ${SOURCE_DIR}/dataset/*.cpp ${SOURCE_DIR}/dataset/*.h
     ${SOURCE_DIR}/framework/*.cpp ${SOURCE_DIR}/framework/*.h
     ${SOURCE_DIR}/reportctrl/*.cpp ${SOURCE_DIR}/reportctrl/*.h
     ${SOURCE_DIR}/views/*.cpp ${SOURCE_DIR}/views/*.h
     ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)

set(faults "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(folder STREQUAL "tools")
        set(own ${highest_tools})
    else()
        list(FIND layers ${folder} own)
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
        if(header MATCHES "\\.moc$" OR header MATCHES "^moc_")
            continue()
        endif()
        if(NOT header MATCHES "/")
            string(APPEND faults "${source}: \"${header}\" does not name its folder\n")
            continue()
        endif()
        string(REGEX MATCH "^[^/]+" target "${header}")
        list(FIND layers ${target} rank)
        if(target STREQUAL "tools" AND folder STREQUAL "tools")
            continue()
        endif()
        if(rank EQUAL -1 OR rank GREATER own)
            string(APPEND faults "${source}: includes \"${header}\" of a higher layer\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()

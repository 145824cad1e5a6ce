# The Windows cross build: the programs share the MinGW runtime DLLs with the Qt for MinGW that
# the editor is built with (LUM_QT_MINGW, or the environment variable of that name, names its
# folder; Debian's qt6-base-dev-tools run moc, rcc and uic), and the test programs run under Wine
# through wine-run.sh, in a Wine prefix inside the build folder, finding those DLLs through
# WINEPATH. Qt finds its plugins beside its DLLs, in LUM_QT_MINGW/plugins.

# The MinGW runtime DLLs, where the compiler finds them.
set(LUM_MINGW_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find the runtime DLL ${dll}")
    endif()
    file(REAL_PATH ${path} path)
    list(APPEND LUM_MINGW_RUNTIME_DLLS ${path})
endforeach()

set(dll_folders "")
foreach(dll IN LISTS LUM_MINGW_RUNTIME_DLLS)
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND dll_folders ${folder})
endforeach()

if(LUM_BUILD_GUI)
    set(LUM_QT_MINGW "$ENV{LUM_QT_MINGW}" CACHE PATH
        "Qt 6 for MinGW the Windows editor is built with (tools/build-qt-mingw.sh makes one)")
    if(NOT EXISTS "${LUM_QT_MINGW}/lib/cmake/Qt6/Qt6Config.cmake")
        message(FATAL_ERROR "LUM_QT_MINGW ('${LUM_QT_MINGW}') names no Qt 6 for MinGW: set it to "
            "one (tools/build-qt-mingw.sh builds one) or configure with -DLUM_BUILD_GUI=OFF")
    endif()
    list(PREPEND CMAKE_FIND_ROOT_PATH ${LUM_QT_MINGW})
    list(PREPEND CMAKE_PREFIX_PATH ${LUM_QT_MINGW}/lib/cmake)
    list(APPEND dll_folders ${LUM_QT_MINGW}/bin)
endif()

list(REMOVE_DUPLICATES dll_folders)
string(JOIN : wine_dll_path ${dll_folders})
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix ${wine_dll_path})
# The test lists are read from the programs when CTest starts, not at build time.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The Windows package: `cpack -G ZIP` in the Windows build folder makes
# package/lumeditor-<version>-win64.zip, one folder of that name with the programs, the Qt DLLs
# and plugins the editor loads, the MinGW runtime DLLs, the licences and a README.txt. It runs
# wherever it is unpacked: Windows finds the DLLs beside the programs and Qt its plugins in the
# folders there.

# The DLLs go into the package without their debugging information, as the programs do.
function(lum_install_dll dll destination)
    get_filename_component(name ${dll} NAME)
    set(folder ${CMAKE_BINARY_DIR}/package-dlls/${destination})
    add_custom_command(OUTPUT ${folder}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_STRIP} --strip-debug -o ${folder}/${name} ${dll}
        DEPENDS ${dll}
        VERBATIM)
    install(FILES ${folder}/${name} DESTINATION ${destination})
    set_property(GLOBAL APPEND PROPERTY lum_package_dlls ${folder}/${name})
endfunction()

install(TARGETS lumdata DESTINATION .)
foreach(dll IN LISTS LUM_MINGW_RUNTIME_DLLS)
    lum_install_dll(${dll} .)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright DESTINATION licences RENAME lumEditor.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences
    RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licences
    RENAME mingw-w64-runtime.txt)
install(FILES ${LUM_MUPARSER_SOURCE}/LICENSE DESTINATION licences RENAME muparser.txt)
configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE WIN32)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

if(LUM_BUILD_GUI)
    install(TARGETS lumeditor DESTINATION .)
    foreach(module Core Gui Widgets)
        lum_install_dll(${LUM_QT_MINGW}/bin/Qt6${module}.dll .)
    endforeach()
    # The platform plugins: the desktop's, and the one without a display for scripted runs.
    foreach(plugin platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle
                   imageformats/qgif imageformats/qico imageformats/qjpeg)
        get_filename_component(folder ${plugin} DIRECTORY)
        lum_install_dll(${LUM_QT_MINGW}/plugins/${plugin}.dll ${folder})
    endforeach()
    install(DIRECTORY ${LUM_QT_MINGW}/LICENSES/ DESTINATION licences/Qt)
    # Qt's own translations of its dialogs, for each language the editor speaks besides English,
    # from Debian's qt6-translations-l10n: the editor looks for them in translations/.
    install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION translations)
endif()

get_property(dlls GLOBAL PROPERTY lum_package_dlls)
add_custom_target(package_dlls ALL DEPENDS ${dlls})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME lumeditor)
set(CPACK_PACKAGE_VENDOR "lumEditor maintainers")
set(CPACK_PACKAGE_FILE_NAME lumeditor-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(LUM_BUILD_GUI)
    add_test(NAME windows_package
        COMMAND sh ${CMAKE_SOURCE_DIR}/tests/tools/check_windows_package.sh ${CMAKE_CPACK_COMMAND}
            ${CMAKE_BINARY_DIR} $<TARGET_FILE:lumsample> ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

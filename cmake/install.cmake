# Install rules of the programs, the editor's desktop entry, AppStream metadata, icons, manual
# pages, copyright and changelog, and the Debian package CPack makes of them (`cpack -G DEB` in
# the build folder).
include(GNUInstallDirs)

# The manual pages, the changelog and the AppStream metadata are templates (NAME.in) that
# take the project's version.
function(lum_configure var template)
    get_filename_component(name ${template} NAME_WLE)
    set(file ${CMAKE_BINARY_DIR}/configured/${name})
    configure_file(${template} ${file} @ONLY)
    set(${var} ${file} PARENT_SCOPE)
endfunction()

# Manual pages and the changelog are installed compressed as Debian wants them: gzip -9 without
# the file's name and time stamp, so that the same source gives the same bytes.
find_program(LUM_GZIP gzip REQUIRED)
set(lum_compressed_files)
function(lum_compress var template)
    lum_configure(source ${template})
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${LUM_GZIP} -n -9 -f ${copy}
        DEPENDS ${source}
        COMMENT "Compressing ${name}")
    set(${var} ${copy}.gz PARENT_SCOPE)
    set(lum_compressed_files ${lum_compressed_files} ${copy}.gz PARENT_SCOPE)
endfunction()

set(lum_docdir ${CMAKE_INSTALL_DATADIR}/doc/lumeditor)
lum_compress(lum_changelog ${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in)
install(FILES cmake/debian/copyright ${lum_changelog} DESTINATION ${lum_docdir})

install(TARGETS lumdata)
lum_compress(lum_lumdata_man ${CMAKE_SOURCE_DIR}/tools/lumdata.1.in)
install(FILES ${lum_lumdata_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(LUM_BUILD_GUI)
    # The desktop's 48x48 icon is rendered from the SVG the program shows.
    find_program(LUM_RSVG_CONVERT rsvg-convert REQUIRED)
    set(lum_icon_svg ${CMAKE_SOURCE_DIR}/app/icons/lumeditor.svg)
    set(lum_icon_png ${CMAKE_BINARY_DIR}/icons/48x48/lumeditor.png)
    add_custom_command(OUTPUT ${lum_icon_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/48x48
        COMMAND ${LUM_RSVG_CONVERT} --width 48 --height 48 --output ${lum_icon_png} ${lum_icon_svg}
        DEPENDS ${lum_icon_svg}
        COMMENT "Rendering the 48x48 application icon")
    add_custom_target(lumeditor_icon ALL DEPENDS ${lum_icon_png})

    install(TARGETS lumeditor)
    # The desktop entry and the AppStream metadata share the editor's reverse-DNS id.
    set(lum_app_id example.lumeditor.lumeditor)
    install(FILES app/${lum_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    lum_configure(lum_metainfo ${CMAKE_SOURCE_DIR}/app/${lum_app_id}.metainfo.xml.in)
    install(FILES ${lum_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${lum_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${lum_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
    lum_compress(lum_lumeditor_man ${CMAKE_SOURCE_DIR}/app/lumeditor.1.in)
    install(FILES ${lum_lumeditor_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(lum_compressed ALL DEPENDS ${lum_compressed_files})

if(NOT CMAKE_CROSSCOMPILING)
    set(LUM_PACKAGE_MAINTAINER "lumEditor maintainers <maintainers@lumeditor.example>"
        CACHE STRING "Maintainer named in the Debian package")
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME lumeditor)
    set(CPACK_PACKAGE_CONTACT ${LUM_PACKAGE_MAINTAINER})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the parameter tables of a game's Data.set")
    # Debian wants the long description in lines of at most 80 characters.
    string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
        "lumEditor opens the game's binary parameter file data/GameData/Data.set,"
        "shows its weapon, ammunition, unit and item records as sortable tables,"
        "edits names and numbers in place, saves the file back, restores it from"
        "its backup and exports the tables as tab-separated text."
        "lumdata prints a summary of the file and exports it without a display.")
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    if(LUM_BUILD_GUI)
        # Qt loads the SVG icon engine at run time as a plugin, which no linked library names.
        # Qt's own translations of its dialogs the editor shows in the user's language.
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
    endif()
    include(CPack)

    # The package is checked where it is built as Debian builds packages, with Debian's flags.
    if(LUM_BUILD_GUI AND NOT LUM_SANITIZE AND LUM_DEBIAN_BUILD_FLAGS)
        add_test(NAME debian_package
            COMMAND ${CMAKE_SOURCE_DIR}/tools/checkpackage.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR})
    endif()
endif()

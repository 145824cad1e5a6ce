# The Windows build's icons, rendered from the SVGs at build time. Its Qt has no SVG module, so the
# program's resources get PNG icons at the size each SVG is drawn for and at twice that size (the
# @2x file Qt takes on high-density screens); the program file gets the application icon, an .ico
# of 16 to 256 pixels, through a resource script.
find_program(LUM_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(LUM_ICOTOOL icotool REQUIRED)

# The size an SVG is drawn for: its width attribute.
function(lum_svg_size svg out)
    file(READ ${svg} text LIMIT 1000)
    if(NOT text MATCHES "<svg[^>]* width=\"([0-9]+)\"")
        message(FATAL_ERROR "${svg} has no width in pixels")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# lum_render_png(svg png size): a build rule rendering svg as a size x size PNG.
function(lum_render_png svg png size)
    add_custom_command(OUTPUT ${png}
        COMMAND ${LUM_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
        DEPENDS ${svg}
        VERBATIM)
endfunction()

# lum_add_png_icons(target name svg...): the Qt resource file name (Q_INIT_RESOURCE(name)) in
# target with every svg as /icons/<base>.png and /icons/<base>@2x.png.
function(lum_add_png_icons target name)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/png-icons)
    file(MAKE_DIRECTORY ${folder})
    set(files "")
    foreach(svg IN LISTS ARGN)
        get_filename_component(base ${svg} NAME_WE)
        lum_svg_size(${svg} size)
        math(EXPR double "${size} * 2")
        lum_render_png(${svg} ${folder}/${base}.png ${size})
        lum_render_png(${svg} ${folder}/${base}@2x.png ${double})
        string(APPEND files "        <file>${base}.png</file>\n        <file>${base}@2x.png</file>\n")
    endforeach()
    set(qrc ${folder}/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc} @ONLY
        CONTENT "<RCC>\n    <qresource prefix=\"/icons\">\n@files@    </qresource>\n</RCC>\n")
    qt6_add_resources(sources ${qrc})
    target_sources(${target} PRIVATE ${sources})
endfunction()

# lum_add_program_icon(target svg): svg as the icon of the program file target, with the
# program's version in its file properties.
function(lum_add_program_icon target svg)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/program-icon)
    file(MAKE_DIRECTORY ${folder})
    get_filename_component(base ${svg} NAME_WE)
    set(pngs "")
    foreach(size IN ITEMS 16 24 32 48 256)
        lum_render_png(${svg} ${folder}/${base}-${size}.png ${size})
        list(APPEND pngs ${folder}/${base}-${size}.png)
    endforeach()
    set(ico ${folder}/${base}.ico)
    # The 256-pixel image is kept as PNG inside the .ico, as Windows expects of that size.
    list(POP_BACK pngs large)
    add_custom_command(OUTPUT ${ico}
        COMMAND ${LUM_ICOTOOL} --create --output=${ico} ${pngs} --raw=${large}
        DEPENDS ${pngs} ${large}
        VERBATIM)
    set(rc ${folder}/${base}.rc)
    set(version ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
    file(CONFIGURE OUTPUT ${rc} @ONLY CONTENT [=[
#include <winver.h>

1 ICON "@ico@"

VS_VERSION_INFO VERSIONINFO
FILEVERSION @version@
PRODUCTVERSION @version@
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904B0"
        BEGIN
            VALUE "FileDescription", "DVK lumEditor"
            VALUE "FileVersion", "@PROJECT_VERSION@"
            VALUE "InternalName", "@target@"
            VALUE "OriginalFilename", "@target@.exe"
            VALUE "ProductName", "lumEditor"
            VALUE "ProductVersion", "@PROJECT_VERSION@"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1200
    END
END
]=])
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
    target_sources(${target} PRIVATE ${rc})
endfunction()

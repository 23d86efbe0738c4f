# The layering check. One table orders every library and program of the project, lowest first (the
# README's layout table shows the same order): a target links only targets of rows above its own,
# and its sources include only headers of its own target or of those rows. Model libraries never
# link Qt Widgets. The links and source lists are written at configure time; CheckLayering.cmake
# reads them, and the sources, when the test runs.

set(layering_rows
  "platform: Basekit viewkit vivoracore_interface vivoracore_rgbtiff QorInterface lumicraft_resources"
  "URL fetching: Netfetch"
  "platform services: Hostenv QorPrintSession BasekitWrapper viewkit_widgets"
  "platform links: Updatelink CapsbridgeCore"
  "printer information: Capsbridge QorCommon"
  "photo correction engine: VivoraCore"
  "foundation: lumicraft_foundation"
  "foundation widgets: lumicraft_foundation_widgets"
  "modules: LumicraftZipArchive LumicraftUrlTransfer LumicraftPdfReader LumicraftPhotoMetadata LumicraftQRCode"
  "web pane: lumicraft_webpane"
  "web engine module: LumicraftWebEngine"
  "templates: lumicraft_templates"
  "printing and address records: lumicraft_printing lumicraft_addressrecords"
  "print server module: LumicraftPrintServer"
  "layout objects: lumicraft_objects"
  "pages: lumicraft_pages"
  "catalogue and address book: lumicraft_catalogue lumicraft_addressbook"
  "content generator: lumicraft_content_generator"
  "photos: lumicraft_photos"
  "printing widgets: lumicraft_printing_widgets"
  "start-up: lumicraft_shell"
  "quick-print tool: lumicraft_tool"
  "quick-print program: LumicraftTool"
  "editor: lumicraft_editscreen"
  "template download sheets: lumicraft_download_widgets"
  "screens: lumicraft_catalogue_widgets lumicraft_addressbook_widgets lumicraft_photos_widgets
            lumicraft_editscreen_widgets"
  "shell: lumicraft_shell_model"
  "main window: lumicraft_shell_widgets"
  "main program: Lumicraft")

# The folders of the product's code; every library and program built from them has its row above.
set(layering_product_dirs Basekit Hostenv capsbridge lumicraft lumicrafttool platform updatelink)

set(layering_model_targets Basekit Hostenv Updatelink Netfetch Capsbridge viewkit lumicraft_resources
  lumicraft_foundation lumicraft_templates lumicraft_objects lumicraft_pages lumicraft_printing
  lumicraft_addressrecords lumicraft_addressbook lumicraft_catalogue lumicraft_photos lumicraft_editscreen
  lumicraft_shell_model)

# Every library a target links, directly or through the libraries it links.
function(layering_link_closure target out_var)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    layering_direct_links(${current} links)
    list(APPEND pending ${links})
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# The libraries a target names on its own link lines.
function(layering_direct_links target out_var)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  set(links)
  if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  set(found)
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(NOT link MATCHES "^\\$<")
      list(APPEND found ${link})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Keeps the project's own libraries and programs of a list (not Qt's, not the system's, not the
# object libraries of resources and precompiled headers).
function(layering_project_libraries list_var)
  set(kept)
  foreach(link IN LISTS ${list_var})
    if(TARGET ${link})
      get_target_property(imported ${link} IMPORTED)
      get_target_property(type ${link} TYPE)
      if(NOT imported AND NOT type STREQUAL "OBJECT_LIBRARY")
        list(APPEND kept ${link})
      endif()
    endif()
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

# The C and C++ sources and headers and the forms of a target, as absolute paths.
function(layering_sources target out_var)
  get_target_property(type ${target} TYPE)
  set(found)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.(cpp|c|h|ui)$" AND NOT source MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        if(source MATCHES "^${PROJECT_SOURCE_DIR}/")
          list(APPEND found ${source})
        endif()
      endif()
    endforeach()
  endif()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# The product's own libraries and programs below a directory, as a list of names: what the table must
# place. The object libraries of precompiled headers and resources and the custom targets are not.
function(layering_product_targets dir out_var)
  get_property(defined DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(target IN LISTS defined)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT type STREQUAL "UTILITY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    layering_product_targets(${child} child_targets)
    list(APPEND found ${child_targets})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# The headers of the product's directories that no target of the table lists among its sources (an
# interface library's headers, a module's private header, a program's own), as absolute paths.
function(layering_unlisted_headers out_var)
  set(listed)
  foreach(entry IN LISTS layering_rows)
    string(REGEX REPLACE "^[^:]*:[ \t\n]*" "" members "${entry}")
    string(REGEX REPLACE "[ \t\n]+" ";" members "${members}")
    foreach(target IN LISTS members)
      layering_sources(${target} sources)
      list(APPEND listed ${sources})
    endforeach()
  endforeach()
  set(unlisted)
  foreach(dir IN LISTS layering_product_dirs)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    foreach(header IN LISTS headers)
      if(NOT header IN_LIST listed)
        list(APPEND unlisted ${header})
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${unlisted} PARENT_SCOPE)
endfunction()

# The table's targets that a header no target lists belongs to: those of the nearest directory
# above it with a CMakeLists.txt. None when that directory builds only targets outside the table.
function(layering_directory_owners header out_var)
  cmake_path(GET header PARENT_PATH dir)
  while(NOT EXISTS ${dir}/CMakeLists.txt)
    cmake_path(GET dir PARENT_PATH dir)
  endwhile()
  get_property(defined DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(owners)
  foreach(target IN LISTS defined)
    if(target IN_LIST layering_targets)
      list(APPEND owners ${target})
    endif()
  endforeach()
  set(${out_var} ${owners} PARENT_SCOPE)
endfunction()

set(layering_links_file ${CMAKE_BINARY_DIR}/layering/links.cmake)
set(layering_text "set(model_targets ${layering_model_targets})\n")
set(layering_row_names)
set(layering_targets)
set(row 0)
foreach(entry IN LISTS layering_rows)
  string(REGEX REPLACE "^([^:]*):.*$" "\\1" name "${entry}")
  string(REGEX REPLACE "^[^:]*:[ \t\n]*" "" members "${entry}")
  string(REGEX REPLACE "[ \t\n]+" ";" members "${members}")
  list(APPEND layering_row_names "${name}")
  foreach(target IN LISTS members)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "The layering table names ${target}, which is no target")
    endif()
    list(APPEND layering_targets ${target})
    layering_direct_links(${target} links)
    layering_project_libraries(links)
    layering_sources(${target} sources)
    string(APPEND layering_text "set(row_${target} ${row})\n" "set(links_${target} \"${links}\")\n"
      "set(sources_${target} \"${sources}\")\n")
  endforeach()
  math(EXPR row "${row} + 1")
endforeach()
set(untabled)
foreach(dir IN LISTS layering_product_dirs)
  layering_product_targets(${PROJECT_SOURCE_DIR}/${dir} product_targets)
  foreach(target IN LISTS product_targets)
    if(NOT target IN_LIST layering_targets)
      list(APPEND untabled ${target})
    endif()
  endforeach()
endforeach()
string(APPEND layering_text "set(untabled_targets \"${untabled}\")\n")
layering_unlisted_headers(unlisted)
string(APPEND layering_text "set(unlisted_headers \"${unlisted}\")\n")
foreach(header IN LISTS unlisted)
  layering_directory_owners(${header} owners)
  string(APPEND layering_text "set(unlisted_owners_${header} \"${owners}\")\n")
endforeach()
foreach(target IN LISTS layering_model_targets)
  layering_link_closure(${target} closure)
  string(APPEND layering_text "set(closure_${target} \"${closure}\")\n")
endforeach()
string(APPEND layering_text "set(row_names \"${layering_row_names}\")\n" "set(targets ${layering_targets})\n")
file(WRITE ${layering_links_file} "${layering_text}")

add_test(NAME LayeringCheck
  COMMAND ${CMAKE_COMMAND} -DLINKS_FILE=${layering_links_file} -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayering.cmake)

# The check itself, on a made-up tree with two breaches: an include in angle brackets of a higher
# row's header, and a library that the table does not place.
add_test(NAME LayeringCheckNamesBreaches
  COMMAND ${CMAKE_COMMAND} -DLINKS_FILE=${PROJECT_SOURCE_DIR}/tests/fixtures/layering/links.cmake
    -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayering.cmake)
set(layering_planted_breaches "Untabled is a library or program of the product that the layering table does not place"
  "low/Low.cpp \\(low\\) includes High.h of high")
list(JOIN layering_planted_breaches ".*" layering_planted_pattern)
set_tests_properties(LayeringCheckNamesBreaches PROPERTIES PASS_REGULAR_EXPRESSION "${layering_planted_pattern}")

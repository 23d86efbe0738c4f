# The layering check: model libraries never link QtWidgets, layout objects sit below the pages and
# printing below both. The link closures are written at configure time; CheckLayering.cmake reads
# them, and the sources, when the test runs.

set(layering_model_targets Basekit Hostenv Updatelink Netfetch Capsbridge viewkit lumicraft_resources
  lumicraft_foundation lumicraft_templates lumicraft_objects lumicraft_pages lumicraft_printing
  lumicraft_addressrecords lumicraft_addressbook lumicraft_catalogue)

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
    get_target_property(type ${current} TYPE)
    get_target_property(imported ${current} IMPORTED)
    set(links)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

set(layering_links_file ${CMAKE_BINARY_DIR}/layering/links.cmake)
set(layering_text "set(model_targets ${layering_model_targets})\n")
foreach(target IN LISTS layering_model_targets)
  layering_link_closure(${target} closure)
  string(APPEND layering_text "set(links_${target} \"${closure}\")\n")
endforeach()
file(WRITE ${layering_links_file} "${layering_text}")

add_test(NAME LayeringCheck
  COMMAND ${CMAKE_COMMAND} -DLINKS_FILE=${layering_links_file} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayering.cmake)

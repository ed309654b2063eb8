# wxWidgets reaches only the targets that show windows: they link vexdral::wx.
# No directory-wide include(${wxWidgets_USE_FILE}): its include folders and
# definitions would reach every library below app/ and ui/.
find_package(wxWidgets REQUIRED COMPONENTS core base adv aui propgrid stc html richtext xml net qa)
add_library(vexdral_wx INTERFACE)
add_library(vexdral::wx ALIAS vexdral_wx)
target_include_directories(vexdral_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(vexdral_wx INTERFACE ${wxWidgets_DEFINITIONS}
                           $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
target_compile_options(vexdral_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(vexdral_wx INTERFACE ${wxWidgets_LIBRARIES})

# The wx headers every window source includes, precompiled per target.
function(vexdral_wx_precompile target)
  target_precompile_headers(${target} PRIVATE <wx/wx.h> <wx/aui/aui.h>)
endfunction()

# The window drivers, shared by the window tests and bench/ui_latency: the box closer
# serves any window; the form driver the main one; the plan driver the race plan window
# opened from it.
add_library(box_closer STATIC ${PROJECT_SOURCE_DIR}/tests/ui/box_closer.cpp ${PROJECT_SOURCE_DIR}/tests/ui/box_closer.h)
target_link_libraries(box_closer PUBLIC Qt6::Widgets Qt6::Test PRIVATE kelmira_warnings)
target_include_directories(box_closer PUBLIC ${PROJECT_SOURCE_DIR})

add_library(form_driver STATIC ${PROJECT_SOURCE_DIR}/tests/ui/form_driver.cpp ${PROJECT_SOURCE_DIR}/tests/ui/form_driver.h)
target_link_libraries(form_driver PUBLIC kelmira_identity box_closer PRIVATE kelmira_warnings)

add_library(plan_driver STATIC ${PROJECT_SOURCE_DIR}/tests/ui/plan_driver.cpp ${PROJECT_SOURCE_DIR}/tests/ui/plan_driver.h)
target_link_libraries(plan_driver PUBLIC form_driver PRIVATE kelmira_warnings)

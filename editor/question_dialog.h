#pragma once
// The small modal dialog that asks the name of a new thing and, for a copy,
// which existing one it starts from.
#include <windows.h>

#include <string>
#include <vector>

#include "content/choice_lists.h"
#include "editor/editor_state.h"

namespace editor {

constexpr const wchar_t* kQuestionDialogClass = L"TalleronPregunta";
// The ids of the name's edit and of the based-on list.
constexpr int kNameEditId = 101;
constexpr int kChoiceComboId = 102;

// True when "Create" was pressed with a name from which an id can be made;
// then the name as typed and the chosen row's id. In capture mode it shows
// nothing and answers false.
bool ask_name_dialog(EditorState& state, const std::wstring& title, const std::wstring& question,
                     const std::wstring& example, const std::vector<ReferenceChoice>* choices,
                     const std::wstring& choices_label, std::string& name, std::string& based_on);

// The row a based-on list starts on: the last "boar" or "human", else the first.
int initial_choice_row(const std::vector<ReferenceChoice>& choices);

}  // namespace editor

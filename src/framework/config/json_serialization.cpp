/*
 * Converts a vector of bits to and from text, and names the fields of the records around it. The
 * vector is the working form and the text the stored one, so the text lags behind until
 * OnBeforeSerialize rebuilds it, and the vector until OnAfterDeserialize does.
 */
#include "framework/config/json_serialization.h"

namespace rivod {

void JsonSerializationBitArray::Describe(engine::Fields<JsonSerializationBitArray>& fields) {
    fields.Add("flags", &JsonSerializationBitArray::m_flags);
}

void JsonSerializationBitArray::OnBeforeSerialize() {
    m_flags.clear();
    // Walks backwards, so the bits {1, 0, 0} become "001".
    for (auto bit = m_target.rbegin(); bit != m_target.rend(); ++bit) m_flags += *bit ? '1' : '0';
}

void JsonSerializationBitArray::OnAfterDeserialize() {
    m_target.clear();
    // Reading from the end puts the last character back at index 0. Any character but '1' counts
    // as a cleared bit.
    for (auto flag = m_flags.rbegin(); flag != m_flags.rend(); ++flag) m_target.push_back(*flag == '1');
}

void JsonWindowConfigNodeM::Describe(engine::Fields<JsonWindowConfigNodeM>& fields) {
    fields.Add("Name", &JsonWindowConfigNodeM::Name)
        .Add("Title", &JsonWindowConfigNodeM::Title)
        .Add("Index", &JsonWindowConfigNodeM::Index)
        .Add("ScriptString", &JsonWindowConfigNodeM::ScriptString);
}

void JsonWindowConfigNodeMList::Describe(engine::Fields<JsonWindowConfigNodeMList>& fields) {
    fields.Add("functionNodeList", &JsonWindowConfigNodeMList::functionNodeList);
}

}  // namespace rivod

import QtQuick
import OrvaneDict

InputTextField {
    objectName: "password_text_field"
    hint: S.password
    secret: true
    // A value, not the binding on `secret`: the field hides its text from its first moment, before
    // assistive technology first asks for its accessible form.
    echoMode: TextInput.Password
}

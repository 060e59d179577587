import QtQuick
import OrvaneDict

InputTextField {
    objectName: "password_text_field"
    hint: S.password
    secret: true
}

import QtQuick
import OrvaneDict

InputTextField {
    objectName: "email_text_field"
    hint: S.email_address
}

// FixedFunc: the vertex stage of fixed-function GL, so that a fragment shader can take over
// only the per-pixel work. Positions go through the modelview and projection matrices, the
// vertex colour passes on as the front and back colour, and the coordinates of texture unit
// 0 go through that unit's texture matrix into gl_TexCoord[0].
void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
}

// PointSize: the fixed-function vertex stage with a point size of each vertex's own, the
// attribute "pointSize" in pixels. Takes effect while GL_VERTEX_PROGRAM_POINT_SIZE_ARB is
// enabled; used without a fragment shader.
attribute float pointSize;

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_PointSize = pointSize;
}
